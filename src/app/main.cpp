#include <cstdio>

// The game's window and screens are not built yet; until they are, the
// program only says so.
int main() {
  std::puts("Kelvray: the game model builds and its tests run; the playable game arrives with the screens.");
  return 0;
}
