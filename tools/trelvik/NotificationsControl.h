#pragma once

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "kits/notifications/NotificationsKit.h"

namespace trelvik::tools {

// The runner's `notifications` action on the simulated notifications library:
//
//   notifications          the scheduled local notifications (title, message,
//                          delay in hours)
//   notifications grant    the phone grants the next permission request
//   notifications deny     the phone denies it
class NotificationsControl {
public:
    explicit NotificationsControl(std::shared_ptr<kits::NotificationsKit> kit) : _kit(std::move(kit)) {}

    std::string Run(const std::vector<std::string>& args, std::ostream& out);
    static std::string Usage();

private:
    std::shared_ptr<kits::NotificationsKit> _kit;
};

}  // namespace trelvik::tools
