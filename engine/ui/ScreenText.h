#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/Node.h"

namespace engine {

// One line of the screen text, as the built-in widgets describe themselves.
struct ScreenLine {
    // "Text", "Image", "Button", "Toggle", "Input", "Scroll", "Tap", or a kind of
    // the app's own ("Dropdown"); a node with no kind gets no line.
    std::string kind;
    // Shown in double quotes after the kind (and the id).
    std::string value;
    bool hasValue = false;
    // Words after it: "(disabled)", "(covered)", "[focused]", "y=120", "α=0.5".
    std::vector<std::string> details;
    // Gets an id ("#k") that the driver's tap and type take.
    bool tappable = false;
    // The line sums up the node's subtree, which is not listed.
    bool hidesChildren = false;
};

// A component that describes its node on the screen text: it amends the line
// the built-in widgets made (or fills it, when the kind is empty). An input
// view may add its error ("!wrong address"), a drop-down its kind and value.
class IScreenDescribable {
public:
    virtual ~IScreenDescribable() = default;
    virtual void DescribeOnScreen(ScreenLine& line) const = 0;
};

// One listed line with its node.
struct ScreenEntry {
    Node* node = nullptr;
    ScreenLine line;
    int indent = 0;
    bool hidden = false;    // "(hidden)": scaled to 0, faded out, off-screen or masked
    bool isCanvas = false;  // the heading of a canvas block
    int sortingOrder = 0;
};

// The text a terminal user reads for the screen. One block per drawn canvas
// whose alpha exceeds 0.01, bottom to top by sorting order:
//   [order 3] PopupCanvas α=1
//     Text "Are you sure?"
//     Button #57 "Yes"
//     Button #61 "No" (covered)
// and under it the canvas's visible nodes, indented by depth: texts with their
// rich-text tags stripped (inline sprites as "(name)", only the visible
// characters), images with a sprite, buttons with their label (the first text
// below them; the node's name in brackets without one), toggles, input fields
// and scroll views. A subtree scaled to 0, faded out, masked or wholly
// off-screen shows as one "<name> (hidden)" line. Ids are the nodes' instance
// ids: stable for the life of the node, so a script may use an id it read from
// an earlier screen.
class ScreenText {
public:
    static std::vector<ScreenEntry> Entries(World& world);
    // The screen block: "screen: <header>" then the canvases.
    static std::string Render(World& world, std::string_view header = {});
    // Every node of the loaded scenes with its active flags, world rectangle
    // and components, for debugging.
    static std::string RenderTree(World& world);

    // A tappable element on the screen by "#id" or "id", by node name, or by
    // its label in double quotes; the topmost match wins. Null when none.
    static Node* Find(World& world, std::string_view reference);
    static std::string FormatLine(const ScreenEntry& entry);
    static std::string FormatNumber(float value);
};

}  // namespace engine
