/*
 * Sets how the simulated phone answers the next permission request, or lists the kit's scheduled
 * notifications when no word is given. Problems come back as the returned text, and out is written
 * only on success.
 */
#include "tools/trelvik/NotificationsControl.h"

namespace trelvik::tools {

std::string NotificationsControl::Usage() {
    return "notifications [grant | deny]  alone: the scheduled local notifications (title, message, delay in\n"
           "                              hours); grant, deny: how the phone answers the next permission request";
}

std::string NotificationsControl::Run(const std::vector<std::string>& args, std::ostream& out) {
    if (args.size() > 1) return "notifications takes one word at most; " + Usage();
    if (args.size() == 1) {
        if (args[0] == "grant")
            _kit->SetNextPermissionAnswer(kits::PermissionAnswer::Grant);
        else if (args[0] == "deny")
            _kit->SetNextPermissionAnswer(kits::PermissionAnswer::Deny);
        else
            return "unknown notifications verb " + args[0] + "; " + Usage();
        // Only grant and deny get here, so one comparison picks the wording.
        out << "notifications: the phone will " << (args[0] == "grant" ? "grant" : "deny")
            << " the next permission request\n";
        return {};
    }
    // Held in one local so that the test for none and the listing below work on the same result.
    const auto scheduled = _kit->Scheduled();
    out << "notifications:" << (scheduled.empty() ? " none scheduled\n" : "\n");
    for (const auto& notification : scheduled)
        out << "  \"" << notification.title << "\" \"" << notification.message << "\" in " << notification.delayHours
            << " h\n";
    return {};
}

}  // namespace trelvik::tools
