/*
 * Sets how the simulated store answers review requests, answers those held back, or prints the
 * counts. Errors come back as the returned text, empty on success.
 */
#include "tools/trelvik/ReviewControl.h"

namespace trelvik::tools {

std::string ReviewControl::Usage() {
    return "review [succeed | fail | none | hold | release]\n"
           "                              alone: the store review flows requested and launched; succeed, fail,\n"
           "                              none (no request at all), hold: how the store answers the next\n"
           "                              requests; release: answers the held ones (as succeed)";
}

std::string ReviewControl::Run(const std::vector<std::string>& args, std::ostream& out) {
    if (args.size() > 1) return "review takes one word at most; " + Usage();
    if (args.size() == 1) {
        if (args[0] == "release") {
            // Leaving Hold before the release keeps later requests from waiting too. Another
            // answer stays as it is: after hold and then fail, release leaves fail set.
            if (_kit->Answer() == kits::ReviewAnswer::Hold) _kit->SetAnswer(kits::ReviewAnswer::Succeed);
            _kit->ReleaseHeld();
            out << "review: the held requests are answered\n";
            return {};
        }
        // release was handled above because it acts on waiting requests and is not an answer to
        // set.
        auto answer = kits::ParseReviewAnswer(args[0]);
        if (!answer) return "unknown review verb " + args[0] + "; " + Usage();
        _kit->SetAnswer(*answer);
        out << "review: the store answers the next requests with " << kits::ReviewAnswerName(*answer) << "\n";
        return {};
    }
    out << "review: " << _kit->Requests() << " requested, " << _kit->Launches().size() << " launched\n";
    return {};
}

}  // namespace trelvik::tools
