#pragma once

#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace engine {
class World;
}

namespace trelvik::tools {

// The runner's `paypal` action: the user on the PayPal sign-in page the app
// opened last.
//
//   paypal ok|duplicate|failed|limit   signs in with that outcome: the app is
//                                      paused, the page's redirect link (with
//                                      a fresh code of the development backend
//                                      for the outcome and the page's state)
//                                      opens the app, and the app resumes
//   paypal cancel                      comes back with no link
//
// Neither the code nor the state is printed.
class PaypalControl {
public:
    PaypalControl(engine::World& world, std::function<void(double)> runFor)
        : _world(world), _runFor(std::move(runFor)) {}

    // Runs one `paypal` line (the words after "paypal"); an error text, empty
    // on success.
    std::string Run(const std::vector<std::string>& args, std::ostream& out);

    static std::string Usage();

    // The link as the runner prints it: without its query when that carries
    // a sign-in state.
    static std::string PrintableLink(const std::string& url);

    // The code prefix of the development backend for an outcome; empty for
    // an unknown one.
    static std::string CodePrefix(const std::string& outcome);

private:
    engine::World& _world;
    std::function<void(double)> _runFor;
};

}  // namespace trelvik::tools
