#include "platform/DefaultsStore.h"

#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <thread>

#include "platform/AtomicFile.h"
#include "platform/Console.h"
#include "support/ScopedPlatform.h"

namespace kelvray::platform {
namespace {

class FileDefaultsStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Console::setSink([](std::string_view) {});
  }
  void TearDown() override {
    setFileFaultForTesting(nullptr);
    setDiskFiguresForTesting(nullptr);
    Console::setSink(nullptr);
  }
  std::filesystem::path folder() const { return temp.path() / "Preferences"; }
  FileDefaultsStore open() const { return FileDefaultsStore(folder()); }

  // The store's own lock file aside.
  std::vector<std::string> filesInFolder() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder()))
      if (entry.path().filename() != "kelvray.lock") names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

  kelvray::testing::TempFolder temp;
};

TEST_F(FileDefaultsStoreTest, ValuesSurviveARestartWithTheirKinds) {
  {
    FileDefaultsStore store = open();
    ASSERT_TRUE(store.set("GameOptions.Music", Value(true)));
    ASSERT_TRUE(store.set("GameOptions.RunCount", Value(std::int64_t{12})));
    ASSERT_TRUE(store.commit({{"PERSIST_USER_PLAYER_SAVE", Value(Bytes{1, 2, 3})},
                              {"PERSIST_USER_VAULT_SAVE", Value(Bytes{4})}}));
    ASSERT_TRUE(store.remove("GameOptions.Music"));
  }
  FileDefaultsStore store = open();
  EXPECT_FALSE(store.contains("GameOptions.Music"));
  EXPECT_EQ(store.integerForKey("GameOptions.RunCount"), 12);
  EXPECT_TRUE(store.boolForKey("GameOptions.RunCount"));
  EXPECT_EQ(store.dataForKey("PERSIST_USER_PLAYER_SAVE"), (Bytes{1, 2, 3}));
  EXPECT_EQ(store.dictionaryRepresentation().size(), 3u);
  // The options and the career are kept apart, each with its last good copy.
  EXPECT_EQ(filesInFolder(), (std::vector<std::string>{"kelvray.career", "kelvray.options", "kelvray.options.bak"}));
}

TEST_F(FileDefaultsStoreTest, StoredBytesAreReadWhereTheyLie) {
  FileDefaultsStore store = open();
  ASSERT_TRUE(store.commit({{"PERSIST_USER_PLAYER_SAVE", Value(Bytes{7, 8})}, {"GameOptions.Version", Value("2")}}));
  Bytes seen;
  EXPECT_TRUE(store.readData("PERSIST_USER_PLAYER_SAVE", [&](const Bytes& bytes) { seen = bytes; }));
  EXPECT_EQ(seen, (Bytes{7, 8}));
  // Nothing to read: no call.
  for (const char* key : {"PERSIST_USER_VAULT_SAVE", "GameOptions.Version"})
    EXPECT_FALSE(store.readData(key, [](const Bytes&) { ADD_FAILURE() << "read called"; })) << key;
}

// A write that fails changes no value and leaves no temporary file; only
// a failure after the backup was kept leaves that backup, a copy of the
// current file.
TEST_F(FileDefaultsStoreTest, AFailedWriteChangesNothingAndLeavesNoDebris) {
  FileDefaultsStore store = open();
  ASSERT_TRUE(store.commit({{"PERSIST_USER_PLAYER_SAVE", Value("first")}, {"GameOptions.Music", Value(true)}}));
  for (const char* step : {"write", "sync", "rename"}) {
    SCOPED_TRACE(step);
    setFileFaultForTesting([step](std::string_view s) { return s == step; });
    EXPECT_FALSE(store.commit({{"PERSIST_USER_PLAYER_SAVE", Value("second")}, {"GameOptions.Sound", Value(false)}}));
    setFileFaultForTesting(nullptr);
    EXPECT_EQ(store.stringForKey("PERSIST_USER_PLAYER_SAVE"), "first");
    EXPECT_FALSE(store.contains("GameOptions.Sound"));
    EXPECT_EQ(open().stringForKey("PERSIST_USER_PLAYER_SAVE"), "first");
    if (std::string_view(step) == "rename") {
      EXPECT_EQ(filesInFolder(), (std::vector<std::string>{"kelvray.career", "kelvray.options", "kelvray.options.bak"}));
      EXPECT_EQ(readWholeFile(folder() / "kelvray.options.bak", nullptr),
                readWholeFile(folder() / "kelvray.options", nullptr));
    } else {
      EXPECT_EQ(filesInFolder(), (std::vector<std::string>{"kelvray.career", "kelvray.options"}));
    }
    // A full disk is told apart from other failures.
    EXPECT_EQ(store.lastWriteFailure().noRoom, step == std::string_view("write"));
  }
  // A rename that the folder's sync does not make durable could still be
  // lost: the write is not reported as made.
  setFileFaultForTesting([](std::string_view s) { return s == "dirsync"; });
  EXPECT_FALSE(store.commit({{"PERSIST_USER_PLAYER_SAVE", Value("third")}}));
}

// Only contents that fail their check are damage. A read that fails (an
// I/O error, no file handles left) leaves every file where it was, is
// reported, refuses writes over what it could not read, and is tried again.
TEST_F(FileDefaultsStoreTest, AFailedReadIsNotDamageAndIsTriedAgain) {
  {
    FileDefaultsStore store = open();
    ASSERT_TRUE(store.commit({{"PERSIST_USER_PLAYER_SAVE", Value("older")}}));
    ASSERT_TRUE(store.commit({{"PERSIST_USER_PLAYER_SAVE", Value("newest")}}));
  }
  const auto before = filesInFolder();
  const auto newest = readWholeFile(folder() / "kelvray.career", nullptr);

  int failures = 1;  // one passing error: the retry reads the file
  setFileFaultForTesting([&failures](std::string_view s) { return s == "read" && failures-- > 0; });
  EXPECT_EQ(open().stringForKey("PERSIST_USER_PLAYER_SAVE"), "newest");

  bool failing = true;
  setFileFaultForTesting([&failing](std::string_view s) { return s == "read" && failing; });
  FileDefaultsStore store = open();
  EXPECT_FALSE(store.contains("PERSIST_USER_PLAYER_SAVE"));
  EXPECT_THAT(store.readError(), ::testing::HasSubstr("kelvray.career"));
  EXPECT_FALSE(store.commit({{"PERSIST_USER_PLAYER_SAVE", Value("a new career")}}));
  EXPECT_EQ(filesInFolder(), before);

  failing = false;
  EXPECT_EQ(readWholeFile(folder() / "kelvray.career", nullptr), newest);
  EXPECT_EQ(store.stringForKey("PERSIST_USER_PLAYER_SAVE"), "newest");
  EXPECT_EQ(store.readError(), "");
}

// One game per home: a second copy on the same folder (here, a lock taken
// through another open file, as another process holds it) reads, writes and
// cleans nothing.
TEST_F(FileDefaultsStoreTest, ASecondCopyOfTheGameIsRefusedAndTouchesNothing) {
  {
    FileDefaultsStore store = open();
    ASSERT_TRUE(store.commit({{"PERSIST_USER_PLAYER_SAVE", Value("career")}}));
  }
  const int other = ::open((folder() / "kelvray.lock").c_str(), O_RDWR | O_CLOEXEC);
  ASSERT_GE(other, 0);
  ASSERT_EQ(::flock(other, LOCK_EX | LOCK_NB), 0);
  ASSERT_TRUE(writeFileAtomically(folder() / "kelvray.career.tmp.1.1", Bytes{'m', 'i', 'd'}, false, nullptr));
  const auto before = filesInFolder();

  FileDefaultsStore second = open();
  EXPECT_THAT(second.lockError(), ::testing::HasSubstr("already running"));
  EXPECT_EQ(second.readError(), second.lockError());
  EXPECT_FALSE(second.contains("PERSIST_USER_PLAYER_SAVE"));
  EXPECT_FALSE(second.commit({{"PERSIST_USER_PLAYER_SAVE", Value("other")}}));
  EXPECT_FALSE(second.removePersistentDomain());
  EXPECT_EQ(filesInFolder(), before);

  ::close(other);
  EXPECT_EQ(open().stringForKey("PERSIST_USER_PLAYER_SAVE"), "career");
}

// A folder that is missing and cannot be made (here its parent is a file;
// a read-only or full disk, or no permission, the same) is no second copy:
// the store opens empty and refuses every write as a folder that takes no
// files does, until the folder can be made.
TEST_F(FileDefaultsStoreTest, AFolderThatCannotBeMadeKeepsNothingUntilItCanBe) {
  const auto parent = temp.path() / "home";
  const auto unmade = parent / "Preferences";
  ASSERT_TRUE(writeFileAtomically(parent, Bytes{'x'}, false, nullptr));
  FileDefaultsStore store(unmade);
  EXPECT_EQ(store.lockError(), "");
  EXPECT_FALSE(store.otherCopyHolds());
  EXPECT_EQ(store.readError(), "");
  EXPECT_EQ(store.writeProblem("PERSIST_USER_PLAYER_SAVE"), DefaultsStore::WriteProblem::ReadOnly);
  EXPECT_EQ(store.writeProblem("GameOptions.Music"), DefaultsStore::WriteProblem::ReadOnly);
  EXPECT_FALSE(store.set("GameOptions.Music", Value(true)));
  EXPECT_THAT(store.lastWriteFailure().why, ::testing::HasSubstr("cannot create " + unmade.string()));
  EXPECT_FALSE(store.commit({{"PERSIST_USER_PLAYER_SAVE", Value("career")}}));
  EXPECT_FALSE(store.contains("GameOptions.Music"));
  EXPECT_TRUE(std::filesystem::is_regular_file(parent));

  ASSERT_TRUE(std::filesystem::remove(parent));
  EXPECT_EQ(store.writeProblem("PERSIST_USER_PLAYER_SAVE"), DefaultsStore::WriteProblem::None);
  EXPECT_TRUE(store.commit({{"PERSIST_USER_PLAYER_SAVE", Value("career")}}));
  EXPECT_EQ(FileDefaultsStore(unmade).stringForKey("PERSIST_USER_PLAYER_SAVE"), "career");
}

// The lock is the folder's own: a lock file deleted while the game runs lets
// no second copy in. The first copy is a process of its own, as it would be.
TEST_F(FileDefaultsStoreTest, ARemovedLockFileDoesNotAdmitASecondCopy) {
  std::filesystem::create_directories(folder());
  int ready[2], finish[2];
  ASSERT_EQ(::pipe(ready), 0);
  ASSERT_EQ(::pipe(finish), 0);
  const pid_t first = ::fork();
  ASSERT_GE(first, 0);
  if (first == 0) {
    FileDefaultsStore store = open();
    char answer = store.lockError().empty() && store.commit({{"PERSIST_USER_PLAYER_SAVE", Value("first")}}) ? 'y' : 'n';
    [[maybe_unused]] ssize_t n = ::write(ready[1], &answer, 1);
    n = ::read(finish[0], &answer, 1);
    ::_exit(0);
  }
  char answer = 0;
  ASSERT_EQ(::read(ready[0], &answer, 1), 1);
  ASSERT_EQ(answer, 'y');
  ASSERT_TRUE(std::filesystem::remove(folder() / "kelvray.lock"));
  {
    FileDefaultsStore second = open();
    EXPECT_THAT(second.lockError(), ::testing::HasSubstr("already running"));
    EXPECT_FALSE(second.commit({{"PERSIST_USER_PLAYER_SAVE", Value("second")}}));
  }
  ASSERT_EQ(::write(finish[1], "x", 1), 1);
  int status = 0;
  ::waitpid(first, &status, 0);
  for (int fd : {ready[0], ready[1], finish[0], finish[1]}) ::close(fd);
  FileDefaultsStore after = open();
  EXPECT_EQ(after.lockError(), "");
  EXPECT_EQ(after.stringForKey("PERSIST_USER_PLAYER_SAVE"), "first");
}

// Writers in one process never share a temporary file, so neither removes
// nor renames the other's half-written bytes.
TEST_F(FileDefaultsStoreTest, ConcurrentWritersOfOneFileEachWriteWholeFiles) {
  const auto file = temp.path() / "shared.bin";
  std::atomic<int> failed{0};
  auto writer = [&](std::uint8_t fill) {
    for (int i = 0; i < 200; ++i)
      if (!writeFileAtomically(file, Bytes(4096, fill), false, nullptr)) ++failed;
  };
  std::thread a(writer, 'a'), b(writer, 'b');
  a.join();
  b.join();
  EXPECT_EQ(failed, 0);
  const auto bytes = *readWholeFile(file, nullptr);
  ASSERT_EQ(bytes.size(), 4096u);
  EXPECT_EQ(std::count(bytes.begin(), bytes.end(), bytes[0]), 4096);
}

// At every moment of a save the newest copy and its backup are two files:
// damage to one never reaches the other. Two names of one file, as an
// interrupted save of an older version left them, are parted by the next
// save, which leaves no stray file behind.
TEST_F(FileDefaultsStoreTest, TheNewestCopyAndItsBackupAreNeverOneFile) {
  const auto file = folder() / "kelvray.career";
  const auto backup = folder() / "kelvray.career.bak";
  {
    FileDefaultsStore store = open();
    ASSERT_TRUE(store.commit({{"PERSIST_USER_PLAYER_SAVE", Value("first")}}));
  }
  ASSERT_EQ(::link(file.c_str(), backup.c_str()), 0);
  const auto apart = [&] {
    struct stat newest {}, kept {};
    return ::stat(file.c_str(), &newest) == 0 && ::stat(backup.c_str(), &kept) == 0 &&
           newest.st_ino != kept.st_ino && newest.st_nlink == 1 && kept.st_nlink == 1;
  };
  FileDefaultsStore store = open();
  // Just before the newest copy is replaced, the moment a kill hit.
  int seen = 0;
  setFileFaultForTesting([&](std::string_view step) {
    if (step == "rename" && std::filesystem::exists(file)) {
      ++seen;
      EXPECT_TRUE(apart()) << "save " << seen;
    }
    return false;
  });
  ASSERT_TRUE(store.commit({{"PERSIST_USER_PLAYER_SAVE", Value("second")}}));
  ASSERT_TRUE(store.commit({{"PERSIST_USER_PLAYER_SAVE", Value("third")}}));
  setFileFaultForTesting(nullptr);
  EXPECT_EQ(seen, 2);
  EXPECT_TRUE(apart());
  EXPECT_EQ(filesInFolder(), (std::vector<std::string>{"kelvray.career", "kelvray.career.bak"}));

  // Damaged where it lies, as a disk or another program would: the backup
  // is whole and stands in.
  const int fd = ::open(file.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
  ASSERT_GE(fd, 0);
  ASSERT_TRUE(writeAll(fd, "junk", 4));
  ::close(fd);
  EXPECT_EQ(open().stringForKey("PERSIST_USER_PLAYER_SAVE"), "second");
}

// The backup never stands in the way of the save: when its copy cannot be
// made (no room for it) the newest file is replaced all the same, the older
// backup stays whole beside it and the log says so. A kernel copy refused
// outright (a filter's EPERM), or one that stops half-way answering 0 (as
// some file systems do), is made by hand.
TEST_F(FileDefaultsStoreTest, ASaveIsMadeWhenItsBackupCannotBeCopied) {
  const struct {
    const char* step;
    const char* backup;  // what the last good copy holds after the third save
    bool logged;
  } cases[] = {{"copy", "first", true}, {"copyshort", "second", false}, {"copyrange", "second", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.step);
    const auto home = temp.path() / c.step;
    std::vector<std::string> log;
    Console::setSink([&log](std::string_view line) { log.emplace_back(line); });
    {
      FileDefaultsStore store(home);
      ASSERT_TRUE(store.commit({{"PERSIST_USER_PLAYER_SAVE", Value("first")}}));
      ASSERT_TRUE(store.commit({{"PERSIST_USER_PLAYER_SAVE", Value("second")}}));
      setFileFaultForTesting([step = c.step](std::string_view s) { return s == step; });
      EXPECT_TRUE(store.commit({{"PERSIST_USER_PLAYER_SAVE", Value("third")}}));
      setFileFaultForTesting(nullptr);
      EXPECT_EQ(store.stringForKey("PERSIST_USER_PLAYER_SAVE"), "third");
    }
    Console::setSink([](std::string_view) {});
    EXPECT_EQ(c.logged, std::any_of(log.begin(), log.end(), [](const std::string& line) {
                return line.find("the previous backup of") != std::string::npos;
              }));
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(home)) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"kelvray.career", "kelvray.career.bak", "kelvray.lock"}));
    EXPECT_EQ(FileDefaultsStore(home).stringForKey("PERSIST_USER_PLAYER_SAVE"), "third");
    // Each of the two is whole: the backup stands in for a lost newest copy.
    std::filesystem::remove(home / "kelvray.career");
    EXPECT_EQ(FileDefaultsStore(home).stringForKey("PERSIST_USER_PLAYER_SAVE"), c.backup);
  }
}

// The room asked for before a save is the career's new file with a little
// over (the backup's copy is made only where there is room left for it), a
// first career's least size when none is saved yet or when a new career
// begins, and it is weighed against the disk's free blocks as the disk
// counts them.
TEST_F(FileDefaultsStoreTest, TheRoomForASaveIsOneCareerWithAMarginAgainstTheDisksFreeBlocks) {
  constexpr std::uintmax_t kBlock = 4096;
  constexpr std::uintmax_t kMiB = std::uintmax_t{1} << 20;
  std::uintmax_t freeBlocks = 0;
  setDiskFiguresForTesting([&freeBlocks](const char*, struct statvfs* disk) {
    *disk = {};
    disk->f_bsize = 1 << 20;  // the size it likes to be written in, not its unit
    disk->f_frsize = kBlock;
    disk->f_blocks = 1 << 20;
    disk->f_bfree = freeBlocks + 100;  // some kept for the system alone
    disk->f_bavail = freeBlocks;
    return 0;
  });
  const std::string key = "PERSIST_USER_PLAYER_SAVE";
  const auto problemWith = [&](std::uintmax_t freeBytes) {
    freeBlocks = freeBytes / kBlock;
    return open().writeProblem(key);
  };
  // A first start: nothing saved to measure, a first career's least size.
  std::filesystem::create_directories(folder());
  const std::uintmax_t firstSave = 2 * kMiB + 2 * kMiB / 8;
  EXPECT_EQ(open().roomNeeded(key), firstSave);
  EXPECT_EQ(problemWith(firstSave - kBlock), DefaultsStore::WriteProblem::NoRoom);
  EXPECT_EQ(problemWith(firstSave), DefaultsStore::WriteProblem::None);

  // A career of 3 MiB on disk.
  {
    freeBlocks = 1 << 16;
    FileDefaultsStore store = open();
    ASSERT_TRUE(store.commit({{key, Value(Bytes(3 * kMiB, 'x'))}}));
  }
  const auto career = std::filesystem::file_size(folder() / "kelvray.career");
  ASSERT_GT(career, 3 * kMiB);
  const auto needed = career + career / 8;
  EXPECT_EQ(open().roomNeeded(key), needed);
  const auto roundedUp = (needed + kBlock - 1) / kBlock * kBlock;
  EXPECT_EQ(problemWith(roundedUp - kBlock), DefaultsStore::WriteProblem::NoRoom);
  EXPECT_EQ(problemWith(roundedUp), DefaultsStore::WriteProblem::None);
  // A new career's first save is measured by no earlier one.
  EXPECT_EQ(open().roomNeeded(key, {.newCareer = true}), firstSave);
  setDiskFiguresForTesting(nullptr);
}

TEST_F(FileDefaultsStoreTest, ADamagedFileFallsBackToItsLastGoodCopyAndIsKept) {
  {
    FileDefaultsStore store = open();
    ASSERT_TRUE(store.set("GameOptions.Language", Value(std::int64_t{1})));
    ASSERT_TRUE(store.set("GameOptions.Language", Value(std::int64_t{4})));
  }
  const auto file = folder() / "kelvray.options";
  auto bytes = *readWholeFile(file, nullptr);
  bytes.resize(bytes.size() - 3);  // torn by something outside the game
  ASSERT_TRUE(writeFileAtomically(file, bytes, false, nullptr));

  FileDefaultsStore store = open();
  EXPECT_EQ(store.integerForKey("GameOptions.Language"), 1);
  EXPECT_EQ(readWholeFile(folder() / "kelvray.options.damaged", nullptr), bytes);

  // The next write must not rotate the damaged copy over the good one.
  ASSERT_TRUE(store.set("GameOptions.Sound", Value(true)));
  FileDefaultsStore again = open();
  EXPECT_EQ(again.integerForKey("GameOptions.Language"), 1);
  EXPECT_TRUE(again.boolForKey("GameOptions.Sound"));
}

TEST_F(FileDefaultsStoreTest, BothCopiesUnreadableStartsEmptyButDeletesNothing) {
  std::filesystem::create_directories(folder());
  const Bytes junk = {'n', 'o', 't', ' ', 'a', ' ', 's', 't', 'o', 'r', 'e'};
  ASSERT_TRUE(writeFileAtomically(folder() / "kelvray.career", junk, false, nullptr));
  ASSERT_TRUE(writeFileAtomically(folder() / "kelvray.career.bak", junk, false, nullptr));
  FileDefaultsStore store = open();
  EXPECT_FALSE(store.contains("PERSIST_USER_PLAYER_SAVE"));
  EXPECT_EQ(filesInFolder(), (std::vector<std::string>{"kelvray.career.bak.damaged", "kelvray.career.damaged"}));
}

TEST_F(FileDefaultsStoreTest, RemovingTheDomainForgetsEverything) {
  FileDefaultsStore store = open();
  ASSERT_TRUE(store.set("GameOptions.Sound", Value(true)));
  ASSERT_TRUE(store.set("GameOptions.Sound", Value(false)));
  ASSERT_TRUE(store.commit({{"PERSIST_USER_PLAYER_SAVE", Value(Bytes{9})}}));
  ASSERT_TRUE(store.removePersistentDomain());
  EXPECT_TRUE(store.dictionaryRepresentation().empty());
  EXPECT_TRUE(filesInFolder().empty());
  EXPECT_TRUE(open().dictionaryRepresentation().empty());
}

TEST(FileKeychainTest, KeepsValuesAndSetsAnUnreadableFileAside) {
  kelvray::testing::TempFolder temp;
  Console::setSink([](std::string_view) {});
  {
    FileKeychain keychain(temp.path() / "keys");
    EXPECT_FALSE(keychain.load("Kelvray2_GameUUID"));
    ASSERT_TRUE(keychain.save("Kelvray2_GameUUID", "A1B2"));
    ASSERT_TRUE(keychain.save("Kelvray2_SwMinLockout", "3"));
    ASSERT_TRUE(keychain.remove("Kelvray2_SwMinLockout"));
  }
  FileKeychain keychain(temp.path() / "keys");
  EXPECT_EQ(keychain.load("Kelvray2_GameUUID"), "A1B2");
  EXPECT_FALSE(keychain.load("Kelvray2_SwMinLockout"));

  // An unreadable file reads as absent and is kept beside the new one.
  auto aside = [&](const char* suffix) { return keychain.file().string() + suffix; };
  const Bytes junk = {'x'};
  ASSERT_TRUE(writeFileAtomically(keychain.file(), junk, false, nullptr));
  EXPECT_FALSE(keychain.load("Kelvray2_GameUUID"));
  ASSERT_TRUE(keychain.save("Kelvray2_GameUUID", "NEW"));
  EXPECT_EQ(readWholeFile(aside(".unreadable"), nullptr), junk);
  EXPECT_EQ(FileKeychain(temp.path() / "keys").load("Kelvray2_GameUUID"), "NEW");

  // A second one never replaces the first; a remove sets it aside too.
  const Bytes moreJunk = {'y', 'z'};
  ASSERT_TRUE(writeFileAtomically(keychain.file(), moreJunk, false, nullptr));
  ASSERT_TRUE(keychain.remove("Kelvray2_SwMinLockout"));
  EXPECT_EQ(readWholeFile(aside(".unreadable"), nullptr), junk);
  EXPECT_EQ(readWholeFile(aside(".unreadable-1"), nullptr), moreJunk);
  EXPECT_FALSE(std::filesystem::exists(keychain.file()));
  Console::setSink(nullptr);
}

}  // namespace
}  // namespace kelvray::platform
