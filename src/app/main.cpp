/*
 * Passes the arguments and a screen factory to the shell.
 */
#include "app/GameShell.h"
#include "ui/screens/menu/MenuViews.h"

int main(int argc, char** argv) {
  return kelvray::GameShell::run(argc, argv, [] { return new kelvray::ui::LoadViewController; });
}
