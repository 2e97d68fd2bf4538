// trelvik: the app, run headless.
#include <CLI/CLI.hpp>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>
#include <vector>

#include "engine/ui/ScreenDriver.h"
#include "tools/trelvik/AdControl.h"
#include "tools/trelvik/CashoutControl.h"
#include "tools/trelvik/DevControl.h"
#include "tools/trelvik/Runner.h"

// Turns the command line into a RunnerOptions and hands it to Run, whose result becomes the exit
// code. Each option is bound by reference to a field of options, so parsing fills the struct
// directly and a field whose option is absent keeps its initial value. Rules between options are
// declared on the parser, so a bad combination ends the program before Run starts. Parse errors
// and run errors are caught apart because they are reported in different ways.
int main(int argc, char** argv) {
    trelvik::tools::RunnerOptions options;
    CLI::App cli{"trelvik: the rewards app, run headless.\n"
                 "Boots the app, prints each screen as text and takes user actions."};
    cli.add_option("--data-dir", options.dataDir,
                   "where the app keeps its preference store and files; the same folder again is a relaunch")
        ->capture_default_str();
    // A run time is a finite number of seconds, at most a day.
    const CLI::Validator runTime(
        [](std::string& text) -> std::string {
            // strtod sets errno on a range error but does not clear it on success, so a value left
            // by an earlier call would make a good number look bad.
            errno = 0;
            char* end = nullptr;
            const double value = std::strtod(text.c_str(), &end);
            // Empty text needs its own test: strtod converts nothing and leaves end on the
            // terminator, which looks like a complete parse. In "12s" end stops at the s, so the
            // text is refused; "1e999" sets errno; "inf" and "nan" parse cleanly and are caught by
            // isfinite. Both 0 and 86400 pass.
            if (text.empty() || errno != 0 || *end != '\0' || !std::isfinite(value) || value < 0 || value > 86400)
                return "takes a number of seconds from 0 to 86400, not " + text;
            // An empty string tells CLI11 that the value is valid; any other text is the error
            // message.
            return {};
        },
        "SECONDS");
    cli.add_option("--run-for", options.runFor,
                   "virtual seconds to run (fast-forwarded); default: until the home screen is shown, at most 120")
        ->check(runTime);
    cli.add_flag("--real-time", options.realTime, "run on the wall clock instead of the virtual one");
    // The match is exact, so "Accept" with a capital is a parse error.
    cli.add_option("--consent", options.consent,
                   "how the simulated consent dialog, and the user on the app's consent screens during the "
                   "start-up, answer: accept or refuse")
        ->check(CLI::IsMember({"accept", "refuse"}))
        ->capture_default_str();
    cli.add_flag("--events", options.events,
                 "print every analytics event the app logs, as it logs it and whether or not consent lets it out, "
                 "as `event: NAME {\"param\": value, ...}`");
    // The pointer is kept so that --interactive can exclude this option: the actions come from a
    // file or the terminal, and giving both is a parse error.
    auto* script = cli.add_option("--script", options.script,
                   "user actions, one a line, run once the home screen is shown; see the actions below")
        ->type_name("FILE");
    cli.add_flag("--interactive", options.interactive, "read the user actions from the terminal")->excludes(script);
    cli.add_option("--deep-link", options.deepLink, "launch the app with this link, e.g. trelvik://offerwall?provider_id=7")
        ->type_name("URL");
    cli.add_option("--device-language", options.deviceLanguage,
                   "the language the simulated phone reports, e.g. de or pt-BR (default: English)")
        ->type_name("CODE");
    cli.add_flag("--console", options.console,
                 "also write the app's console to standard error (it always goes to DATA-DIR/console.log)");
    cli.add_flag("--test-device", options.testDevice,
                 "the simulated phone is a test device: the home screen shows the \"Presets\" button and a saved "
                 "preset applies at start");
    cli.add_option("--log", options.logChannels, "open a log channel, CHANNEL=LEVEL (repeatable)")
        ->type_name("CHANNEL=LEVEL");
    cli.add_option("--remote-config", options.remoteConfigFile,
                   "values the remote-configuration service serves: a JSON object from key to value, laid over "
                   "the app's own served values (a key of the file replaces the served value, null removes it, "
                   "the other keys stay served)")
        ->type_name("FILE");
    cli.add_option("--conversion-data", options.conversionDataFile,
                   "the install's conversion data the simulated attribution kit answers with: a JSON object, e.g. "
                   "{\"af_status\": \"Non-organic\", \"is_first_launch\": \"true\", \"deep_link_sub5\": \"INVITER-ID\"} "
                   "(default: an organic first launch)")
        ->type_name("FILE");
    // Kept for the two options below: --backend-key needs it and --scenario excludes it.
    auto* backend = cli.add_option("--backend", options.backend,
                                   "the backend's base URL (the API under /v1, the collector at /collector); "
                                   "default: a development backend started in this process on a free loopback port, "
                                   "its data in DATA-DIR/devbackend")
                        ->type_name("URL");
    cli.add_option("--backend-key", options.backendKey,
                   "the public key file (PEM) of the backend given with --backend; default: the development "
                   "backend's ./trelvik-devbackend-data/backend_public_key.pem")
        ->type_name("FILE")
        ->needs(backend);
    // The scenario applies only to the in-process backend, so it cannot be combined with
    // --backend. Its default value does not count as being given, so --backend alone still parses.
    cli.add_option("--scenario", options.scenario,
                   "how the in-process development backend answers: normal, banned, restricted, region, "
                   "server-error, drop, slow... (see trelvik-devbackend --help)")
        ->excludes(backend)
        ->capture_default_str();
    // Adds the action list to the end of --help, the "actions below" that the --script text points
    // to. Each control supplies its own usage text.
    cli.footer(engine::ScreenDriver::Help({trelvik::tools::DevControl::Usage(), trelvik::tools::AdControl::Usage(),
                                                 trelvik::tools::CashoutControl::Usage()}));
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // CLI11 also reports --help by throwing; exit prints the help and returns 0 for it, and
        // prints the message and returns a nonzero code for a real error.
        return cli.exit(e);
    }
    try {
        return trelvik::tools::Run(options);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "trelvik: %s\n", e.what());
        return 1;
    }
}
