#pragma once

#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace trelvik::tools {

// The runner's `dev` action: speaks to a development backend's control
// routes ("/__dev/...") for the app's current user.
//
//   dev credit COINS                           adds coins to the user's balance
//   dev settle PAYOUT-ID STATUS [ERROR]        settles a payout (paid, success, failed...)
//   dev fail-next PATH STATUS|drop|delay SECONDS [COUNT]
//                                              the next request(s) to PATH fail so
//   dev scenario NAME                          the user's scenario (banned, normal...)
//   dev new-period                             starts the user's next active period
//   dev clock SECONDS                          moves the backend's clock on
//   dev state                                  prints the backend's users and scenario
//   dev complete-offer PROVIDER ID TITLE COINS [TASK [ICON-URL]]
//                                              an offer completed on a wall: credits its
//                                              coins, listed in the next status answer
//
// A backend that is not a development backend answers its control routes
// with 404; the action then fails with that reason.
class DevControl {
public:
    // baseUrl: "http://127.0.0.1:N"; userId: the app's current user id ("" when
    // the backend has not given one yet).
    DevControl(std::string baseUrl, std::function<std::string()> userId);

    // Runs one `dev` line (the words after "dev"); returns an error text, empty
    // on success. What `dev state` prints goes to out.
    std::string Run(const std::vector<std::string>& args, std::ostream& out) const;

    static std::string Usage();

private:
    struct Answer {
        long status = 0;
        std::string body;
        std::string transportError;
    };
    Answer Request(const std::string& method, const std::string& path, const std::string& body) const;
    // Posts the JSON; an error text for anything but 200.
    std::string Post(const std::string& path, const std::string& jsonBody, std::string* answerBody = nullptr) const;
    std::string Explain(const std::string& path, const Answer& answer) const;

    std::string baseUrl_;
    std::function<std::string()> userId_;
};

}  // namespace trelvik::tools
