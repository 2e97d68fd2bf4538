/*
 * Turns the words after the action's name into a setting on the shared simulated kit, or prints
 * what the kit has recorded when there are none. Errors go back as the returned text, and out gets
 * only the success lines.
 */
#include "tools/trelvik/FaceTecControl.h"

namespace trelvik::tools {

std::string FaceTecControl::Usage() {
    return "facetec [check | cancel]      alone: the face checks started so far; check: the next checks go to the\n"
           "                              backend (the default); cancel: the user leaves them without a result";
}

std::string FaceTecControl::Run(const std::vector<std::string>& args, std::ostream& out) {
    if (args.size() > 1) return "facetec takes one word at most; " + Usage();
    if (args.size() == 1) {
        if (args[0] == "check")
            _kit->AnswerFromBackend();
        else if (args[0] == "cancel")
            _kit->Cancel();
        else
            return "unknown facetec verb " + args[0] + "; " + Usage();
        // Other words have returned by now, so anything but check means cancel here.
        out << "facetec: the next checks "
            << (args[0] == "check" ? "go to the backend" : "end with the user leaving them") << "\n";
        return {};
    }
    out << "facetec: " << _kit->Starts() << " started";
    // With no check started there is no last one to describe, so the line ends at 0 started.
    if (_kit->Starts() > 0) {
        const auto last = _kit->LastStart();
        out << "; last to " << last.checkUrl << " in \"" << last.localization << "\"";
    }
    out << "\n";
    return {};
}

}  // namespace trelvik::tools
