#include <malloc.h>

#include <fstream>
#include <iostream>

#include "app/Main.h"
#include "assembly/GameApp.h"
#include "assembly/ScriptRunner.h"
#include "platform/device/NoDisplayError.h"
#include "platform/library/AssetError.h"
#include "platform/sdl/ErrorBox.h"
#include "platform/store/DataFolderLock.h"

int main(int argc, char** argv) {
  // Each thread that allocates would get a malloc arena of its own, and each
  // of the promotion server's workers keeps about a megabyte in its arena
  // after its first answers; the game's few threads share two arenas.
  mallopt(M_ARENA_MAX, 2);
  std::string error;
  auto options = GameOptions::parse(argc, argv, error);
  if (!options) {
    std::cerr << "zemo: " << error << "\nTry 'zemo --help' for more information.\n";
    return 2;
  }
  if (options->help) {
    std::cout << GameOptions::usage();
    return 0;
  }
  if (options->version) {
    std::cout << "zemo " << Main::vNo << "\n";
    return 0;
  }
  // Two games on one data folder would mix their stores: the second one stops.
  const platform::DataFolderLock lock(options->dataDir);
  if (lock.state() == platform::DataFolderLock::State::busy) {
    const std::string message = "a game is already running on " + options->dataDir.string();
    std::cerr << "zemo: " << message << "\n";
    // Launched from a menu, standard error is seen by no one.
    if (!options->headless) platform::ErrorBox::show("zemo", "zemo cannot start: " + message);
    return 5;
  }
  // The event log is opened before anything runs: a log that cannot be
  // written is a bad command line.
  std::ofstream eventLog;
  if (!options->eventLog.empty()) {
    eventLog.open(options->eventLog, std::ios::binary | std::ios::trunc);
    if (!eventLog) {
      std::cerr << "zemo: cannot write the event log " << options->eventLog.string() << "\n";
      return 2;
    }
  }
  try {
    GameApp app(*options);
    if (eventLog.is_open()) app.setEventLog(&eventLog);
    int code = 0;
    if (options->headless) {
      ScriptRunner runner(app, std::cout, std::cerr);
      code = runner.run(options->script);
    } else {
      code = app.run();
    }
    // Each line was flushed as it came; one that did not reach the file
    // fails the run as an unwritable log would have at the start.
    if (eventLog.is_open() && !eventLog.flush()) {
      std::cerr << "zemo: cannot write the event log " << options->eventLog.string() << "\n";
      return 2;
    }
    return code;
  } catch (const platform::NoDisplayError& e) {
    std::cerr << "zemo: no display to open the game's window on: " << e.what() << "\n"
              << "zemo: to run without a window, play a script headless: zemo --headless "
                 "--script FILE (with make: make run ARGS=\"--headless --script FILE\")\n";
    return 4;
  } catch (const platform::AssetError& e) {
    // A broken asset of our own build: one message, and no half-drawn start.
    const std::string message = std::string("broken asset: ") + e.what();
    std::cerr << "zemo: " << message << "\n";
    if (!options->headless) platform::ErrorBox::show("zemo", "zemo cannot start: " + message);
    return 3;
  }
}
