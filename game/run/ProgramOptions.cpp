/*
 * Turns the command-line arguments into a ProgramOptions in one pass from left to right, stopping
 * with a message at the first one it cannot take. The list must not hold the program's name, since
 * reading starts at index 0 and unknown words are refused. A repeated option replaces its earlier
 * value. The rule that ties two options together is checked after the loop, so their order does
 * not matter.
 */
#include "game/run/ProgramOptions.h"

#include <charconv>
#include <ctime>
#include <iomanip>
#include <sstream>

namespace Run {

namespace {

// Succeeds only when the whole text is a number that fits T: "12" passes, while "", " 12", "+12"
// and "12a" fail. After "12a" `out` already holds 12, so callers must not use it on failure.
template <class T>
bool ParseNumber(const std::string& text, T& out) {
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size();
}

// ISO 8601 local time, to the minute or the second: 2024-03-09T08:30 or 2024-03-09T08:30:15.
std::optional<std::chrono::system_clock::time_point> ParseLocalTime(const std::string& text) {
  for (const char* format : {"%Y-%m-%dT%H:%M:%S", "%Y-%m-%dT%H:%M"}) {
    // Made anew for each format, so nothing read by a failed try is left over. With the short
    // format the seconds stay 0.
    std::tm local{};
    std::istringstream in(text);
    in >> std::get_time(&local, format);
    if (in.fail()) continue;
    // Lets mktime find out whether daylight saving time applies. With the 0 from the
    // initialisation, a summer 08:30 would come back as 09:30 and be refused below.
    local.tm_isdst = -1;
    std::time_t seconds = std::mktime(&local);
    // mktime moves a 13th month or a 30 February on instead of refusing it, and get_time takes
    // a text cut short: only a time that comes back exactly as it was written is taken.
    std::ostringstream written;
    written << std::put_time(&local, format);
    // -1 is how mktime reports failure. The comparison refuses 2024-02-30T08:30, for example,
    // because it comes back as 2024-03-01T08:30.
    if (seconds == -1 || written.str() != text) continue;
    return std::chrono::system_clock::from_time_t(seconds);
  }
  return std::nullopt;
}

}  // namespace

const char* ProgramOptions::Usage() {
  // The window size and the mode names are plain text here: a change to the defaults in
  // ProgramOptions or to the words Parse accepts has to be repeated in this text.
  return "usage: kavelo [options]\n"
         "  --headless          no window and no audio device; fixed 1/60 s frames\n"
         "  --frames N          stop after N frames\n"
         "  --data-dir DIR      where the saved game lives (default $XDG_DATA_HOME/kavelo)\n"
         "  --settings FILE     start-up settings (JSON)\n"
         "  --seed N            seed of the random generator\n"
         "  --offline           the network is unreachable\n"
         "  --level N           start at level N of the mode played\n"
         "  --mode kavelo|maze  the mode to start in; maze opens the maze at once, with the maze\n"
         "                      levels up to N open\n"
         "  --script FILE       replay timed pointer strokes and taps (JSON)\n"
         "  --record FILE       write the session's input as a script that replays it\n"
         "  --clock TIME        the wall clock at start-up, local ISO 8601 (2024-03-09T08:30)\n"
         "  --events FILE       write analytics events, scenes and outcomes as JSON lines\n"
         "  --screenshot FILE   save the window as PNG after the run\n"
         "  --content DIR       read levels and prefabs from DIR instead of the shipped ones\n"
         "  --window WxH        window size in pixels (default 540x960)\n"
         "  --version           print the version\n";
}

std::optional<ProgramOptions> ProgramOptions::Parse(const std::vector<std::string>& args,
                                                    std::string& error) {
  ProgramOptions options;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) {
        error = arg + " needs a value";
        return false;
      }
      // Moves `i` onto the value so that the loop does not read it as an option: for "--frames 300
      // --offline", `i` goes from 0 to 1 and the loop continues at 2.
      out = args[++i];
      return true;
    };
    std::string text;
    if (arg == "--headless") {
      options.headless = true;
    } else if (arg == "--offline") {
      options.offline = true;
    } else if (arg == "--version") {
      // Only sets a flag. Parsing goes on, so a bad argument further along still makes Parse fail.
      options.showVersion = true;
    } else if (arg == "--help" || arg == "-h") {
      options.showHelp = true;
    } else if (arg == "--frames" || arg == "--seed" || arg == "--level") {
      if (!value(text)) return std::nullopt;
      int number = 0;
      // The seed alone may be 0. All three options are read as int, so a value too large for int
      // is refused, and the cast to unsigned below never gets a negative number.
      if (!ParseNumber(text, number) || number < (arg == "--seed" ? 0 : 1)) {
        error = arg + " takes a whole number" + (arg == "--seed" ? "" : " of at least 1") +
                ", not '" + text + "'";
        return std::nullopt;
      }
      if (arg == "--frames") options.frames = number;
      if (arg == "--seed") options.seed = static_cast<unsigned>(number);
      if (arg == "--level") options.level = number;
    } else if (arg == "--mode") {
      if (!value(text)) return std::nullopt;
      if (text != "kavelo" && text != "maze") {
        error = "--mode takes kavelo or maze, not '" + text + "'";
        return std::nullopt;
      }
      options.mode = text == "maze" ? Controller::ModeType::Labyro : Controller::ModeType::Kavelo;
    } else if (arg == "--data-dir") {
      if (!value(options.dataDir)) return std::nullopt;
    } else if (arg == "--settings") {
      if (!value(options.settingsFile)) return std::nullopt;
    } else if (arg == "--script") {
      if (!value(options.scriptFile)) return std::nullopt;
    } else if (arg == "--events") {
      if (!value(options.eventsFile)) return std::nullopt;
    } else if (arg == "--record") {
      if (!value(options.recordFile)) return std::nullopt;
    } else if (arg == "--clock") {
      if (!value(text)) return std::nullopt;
      options.clock = ParseLocalTime(text);
      if (!options.clock) {
        error = "--clock takes a local time as YYYY-MM-DDTHH:MM[:SS], not '" + text + "'";
        return std::nullopt;
      }
    } else if (arg == "--content") {
      if (!value(options.contentDir)) return std::nullopt;
    } else if (arg == "--screenshot") {
      if (!value(options.screenshotFile)) return std::nullopt;
    } else if (arg == "--window") {
      if (!value(text)) return std::nullopt;
      std::size_t x = text.find('x');
      // The search result is tested first, because `x + 1` would wrap round to 0 if no 'x' was
      // found. "540x960" splits at 3 into 540 and 960; "540x" fails on its empty height, and
      // "540x960x2" on the second 'x'. The sizes are compared only once both have been parsed.
      if (x == std::string::npos || !ParseNumber(text.substr(0, x), options.windowWidth) ||
          !ParseNumber(text.substr(x + 1), options.windowHeight) || options.windowWidth < 100 ||
          options.windowHeight < 100) {
        error = "--window takes WIDTHxHEIGHT of at least 100x100, not '" + text + "'";
        return std::nullopt;
      }
    } else {
      error = "unknown option '" + arg + "'";
      return std::nullopt;
    }
  }
  // Either option may come first on the command line, so this can be judged only when all
  // arguments have been read.
  if (options.headless && !options.screenshotFile.empty()) {
    error = "--screenshot saves the window, and --headless has none: leave out one of them";
    return std::nullopt;
  }
  return options;
}

}  // namespace Run
