// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/accessibility/display_bus.h"

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <pwd.h>
#include <string>
#include <unistd.h>
#include <xcb/xcb.h>

namespace window {

namespace {

// libdbus's id of this machine, from where it reads it first.
std::string machineId() {
    for (const char* file : {"/var/lib/dbus/machine-id", "/etc/machine-id"}) {
        std::ifstream in(file);
        std::string id;
        if (std::getline(in, id) && !id.empty()) {
            return id;
        }
    }
    return "";
}

bool selectionHasAnOwner(xcb_connection_t* connection, const std::string& name) {
    const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> atom(
        xcb_intern_atom_reply(
            connection,
            xcb_intern_atom(connection, 1, static_cast<std::uint16_t>(name.size()), name.c_str()),
            nullptr),
        &std::free);
    if (!atom || atom->atom == XCB_ATOM_NONE) {
        return false; // never named on this display: nobody registered a bus
    }
    const std::unique_ptr<xcb_get_selection_owner_reply_t, decltype(&std::free)> owner(
        xcb_get_selection_owner_reply(connection, xcb_get_selection_owner(connection, atom->atom),
                                      nullptr),
        &std::free);
    return owner && owner->owner != XCB_WINDOW_NONE;
}

} // namespace

bool displayHasAUsersBus() {
    const passwd* user = getpwuid(getuid());
    const std::string machine = machineId();
    if (std::getenv("DISPLAY") == nullptr || user == nullptr || machine.empty()) {
        return false;
    }
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    const bool registered =
        xcb_connection_has_error(connection) == 0 &&
        selectionHasAnOwner(connection, std::string("_DBUS_SESSION_BUS_SELECTION_") +
                                            user->pw_name + "_" + machine);
    xcb_disconnect(connection);
    return registered;
}

} // namespace window
