/*
 * Turns the UI of a world into text, and text references back into nodes. Entries lays out the UI,
 * then a Renderer walks the canvas layers and collects one entry for each node worth a line;
 * Render formats these entries and Find searches them, so a reference is resolved against the same
 * list that is printed. RenderTree is separate: it dumps the nodes with their components, whether
 * or not they can be seen. Layout has to be rebuilt before either walk, because both read world
 * rectangles.
 */
#include "engine/ui/ScreenText.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cxxabi.h>
#include <functional>
#include <memory>
#include <sstream>
#include <typeinfo>

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasStack.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectUtility.h"
#include "engine/ui/Screen.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace engine {

namespace {

// Alpha must be above this to count as visible; exactly this value is still invisible.
constexpr float kVisibleAlpha = 0.01f;

// Escapes quotes, backslashes and line breaks, so a value stays on one line and its closing quote
// is unmistakable.
std::string Quote(std::string_view s) {
    std::string out;
    for (char c : s) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (c == '\n') {
            out += "\\n";
        } else {
            out += c;
        }
    }
    return out;
}

std::string AlphaWord(float alpha) { return "α=" + ScreenText::FormatNumber(alpha); }

// The first visible text below the node (itself included), its label.
const Text* LabelOf(const Node& node) {
    // Alpha is not looked at here, so a fully transparent text can still name its button.
    for (auto* text : node.GetComponentsInChildren<Text>(false))
        if (text->IsActiveAndEnabled() && !text->DisplayText().empty()) return text;
    return nullptr;
}

bool HasClickListeners(const Node& node) {
    // A trigger without click listeners does not make a node tappable, since a tap on it would do
    // nothing.
    for (auto* trigger : node.GetComponents<EventTrigger>())
        if (trigger->IsActiveAndEnabled() && trigger->onPointerClick.HasListeners()) return true;
    return false;
}

// One pass over a world's screen. Run starts a Walk for each visible canvas layer; Walk asks
// Skipped, Hidden and Describe about each node and appends to entries in the order of the walk.
struct Renderer {
    World& world;
    EventSystem* events;
    std::vector<ScreenEntry> entries;

    explicit Renderer(World& w) : world(w), events(EventSystem::Current(w)) {}

    // Without an event system nothing is reported as covered.
    bool Covered(const Node& node) const { return events && !events->IsReachable(node); }

    // The built-in description of a node; label is set to the text node a
    // button or toggle line already shows.
    ScreenLine Describe(const Node& node, const Node*& label) const {
        // The first matching branch decides the kind, so a node with both a button and an image
        // becomes a Button. A line whose kind stays empty is not printed.
        ScreenLine line;
        auto withLabel = [&](const Node& owner) {
            // Uses the label text as the value and reports its node, so the walk does not print it
            // again. Without a label the node's name in brackets stands in.
            if (const Text* text = LabelOf(owner)) {
                line.value = text->DisplayText();
                line.hasValue = true;
                label = &text->Object();
            } else {
                line.details.push_back("[" + owner.Name() + "]");
            }
        };
        auto selectableState = [&](const Selectable& s) {
            if (!s.IsInteractable()) line.details.push_back("(disabled)");
            if (Covered(node)) line.details.push_back("(covered)");
        };
        // A disabled input, toggle or button component falls through to the next branches, so the
        // node may still show as an image or text.
        if (auto* input = node.GetComponent<InputField>(); input && input->Enabled()) {
            line.kind = "Input";
            line.tappable = true;
            line.value = input->DisplayText();
            line.hasValue = true;
            // The texts below an input are already represented by its value, so the walk stops
            // here.
            line.hidesChildren = true;
            // An input without entered text also gets its node name, which tells empty fields
            // apart.
            if (input->Text().empty()) line.details.push_back("[" + node.Name() + "]");
            if (input->IsFocused()) line.details.push_back("[focused]");
            if (input->readOnly) line.details.push_back("(read-only)");
            selectableState(*input);
        } else if (auto* toggle = node.GetComponent<Toggle>(); toggle && toggle->Enabled()) {
            line.kind = "Toggle";
            line.tappable = true;
            withLabel(node);
            // Put in front because withLabel may already have added a detail: an unlabelled toggle
            // named Music reads [x] [Music].
            line.details.insert(line.details.begin(), toggle->IsOn() ? "[x]" : "[ ]");
            selectableState(*toggle);
        } else if (auto* button = node.GetComponent<Button>(); button && button->Enabled()) {
            line.kind = "Button";
            line.tappable = true;
            withLabel(node);
            selectableState(*button);
        } else if (auto* scroll = node.GetComponent<ScrollRect>()) {
            line.kind = "Scroll";
            line.tappable = true;
            Node* content = scroll->Content();
            line.details.push_back("y=" + ScreenText::FormatNumber(content ? content->Rect().anchoredPosition.y : 0));
            if (!scroll->Enabled()) line.details.push_back("(disabled)");
        } else if (HasClickListeners(node)) {
            line.kind = "Tap";
            line.tappable = true;
            withLabel(node);
            if (Covered(node)) line.details.push_back("(covered)");
        } else if (auto* text = node.GetComponent<Text>(); text && text->Enabled()) {
            std::string shown = text->DisplayText();
            if (!shown.empty() && text->EffectiveAlpha() > kVisibleAlpha) {
                line.kind = "Text";
                line.value = shown;
                line.hasValue = true;
            }
        } else if (auto* image = node.GetComponent<Image>(); image && image->Enabled()) {
            float alpha = image->EffectiveAlpha();
            if (!image->ShownSprite().empty() && alpha > kVisibleAlpha) {
                line.kind = "Image " + image->ShownSprite();
                // From 0.995 up the image counts as opaque and the word is left out; an alpha of
                // 0.5 adds α=0.5.
                if (alpha < 0.995f) line.details.push_back(AlphaWord(alpha));
            }
        } else if (auto* raw = node.GetComponent<RawImage>(); raw && raw->Enabled()) {
            float alpha = raw->EffectiveAlpha();
            if (!raw->texture.empty() && alpha > kVisibleAlpha) {
                line.kind = "Image " + raw->texture;
                if (alpha < 0.995f) line.details.push_back(AlphaWord(alpha));
            }
        }
        // Active components that describe themselves come last, so they work on the finished
        // built-in line and can give one to a node that had none.
        for (const auto& owned : node.Components())
            if (auto* describer = dynamic_cast<const IScreenDescribable*>(owned.get());
                describer && owned->IsActiveAndEnabled())
                describer->DescribeOnScreen(line);
        return line;
    }

    // Decides whether the node and everything below it is out of sight; the walk does not go below
    // a hidden node.
    bool Hidden(const Node& node, const Canvas& canvas) const {
        Vector2 scale = RectUtility::LossyScale(node);
        // A scale near zero on one axis is enough to make the subtree invisible.
        if (std::fabs(scale.x) < 1e-4f || std::fabs(scale.y) < 1e-4f) return true;
        // Only a node with an enabled group of its own is tested, as the groups above were tested
        // when the walk passed them.
        for (auto* group : node.GetComponents<CanvasGroup>())
            if (group->Enabled() && CanvasGroup::EffectiveAlpha(node) <= kVisibleAlpha) return true;
        // The canvas's own node is exempt from the position and mask tests below.
        if (&node == &canvas.Object()) return false;
        Rect r = RectUtility::WorldRect(node);
        // An empty rectangle does not count as off the screen, because a container without size
        // can have visible children. On a screen 1080 wide, a node 100 wide starting at x = 1200
        // is hidden.
        if (r.width > 0 && r.height > 0 && !r.Overlaps(Screen::Of(world).Bounds())) return true;
        return CanvasStack::OutsideMasks(node);
    }

    // Leaves out inactive and destroyed nodes, and nested canvases that are disabled or sort on
    // their own.
    bool Skipped(const Node& node, const Canvas& canvas) const {
        if (!node.ActiveSelf() || node.IsDestroyed()) return true;
        // Comes before the nested canvas test, which would otherwise reject a layer's own starting
        // node when it overrides sorting.
        if (&node == &canvas.Object()) return false;
        auto* nested = node.GetComponent<Canvas>();
        return nested && (nested->overrideSorting || !nested->Enabled());
    }

    // Whether the subtree has anything a line would show.
    bool HasContent(const Node& node, const Canvas& canvas) const {
        // Asks only whether something would have a line, not whether it can be seen, as it is
        // called for subtrees already known to be hidden.
        if (Skipped(node, canvas)) return false;
        const Node* label = nullptr;
        if (!Describe(node, label).kind.empty()) return true;
        for (Node* child : node.Children())
            if (HasContent(*child, canvas)) return true;
        return false;
    }

    // Depth first, parent before children. skip is the text node that a line above already used as
    // its label.
    void Walk(Node& node, const Canvas& canvas, int indent, const Node* skip) {
        if (Skipped(node, canvas) || &node == skip) return;
        if (Hidden(node, canvas)) {
            // A hidden subtree is cut down to one line with the node's name, and to none if it
            // holds nothing to show.
            if (!HasContent(node, canvas)) return;
            ScreenEntry entry;
            entry.node = &node;
            entry.indent = indent;
            entry.hidden = true;
            entry.line.kind = node.Name();
            entry.line.details.push_back("(hidden)");
            entries.push_back(std::move(entry));
            return;
        }
        const Node* label = nullptr;
        // A canvas's own node has no line, unless it is a nested canvas of
        // its own sorting on a tappable element (a button lifted above a popup).
        ScreenLine line = &node != &canvas.Object() ? Describe(node, label) : ScreenLine{};
        if (&node == &canvas.Object() && !canvas.IsRootCanvas()) {
            ScreenLine own = Describe(node, label);
            // If the canvas is not tappable its description is dropped, and so is the label:
            // otherwise the text would be skipped without having been shown anywhere.
            if (own.tappable) line = own;
            else label = nullptr;
        }
        // Only a node with a line of its own indents its children, so plain containers leave no
        // gap in the output.
        int childIndent = indent;
        if (!line.kind.empty()) {
            ScreenEntry entry;
            entry.node = &node;
            entry.indent = indent;
            entry.line = line;
            entries.push_back(std::move(entry));
            childIndent = indent + 1;
        }
        if (line.hidesChildren) return;
        // A label found here replaces the inherited one for the children; without one the
        // inherited node stays skipped.
        for (Node* child : node.Children()) Walk(*child, canvas, childIndent, label ? label : skip);
    }

    void Run() {
        // Positions must be current before Hidden compares them with the screen.
        LayoutRebuilder::Of(world).RebuildAll();
        for (auto& layer : CanvasStack::Build(world)) {
            Canvas& canvas = *layer.canvas;
            float alpha = CanvasGroup::EffectiveAlpha(canvas.Object());
            // A faded-out canvas is dropped whole, without even a heading.
            if (alpha <= kVisibleAlpha) continue;
            ScreenEntry heading;
            heading.node = &canvas.Object();
            heading.isCanvas = true;
            heading.sortingOrder = layer.sortingOrder;
            heading.line.kind = canvas.Object().Name();
            heading.line.details.push_back(AlphaWord(alpha));
            entries.push_back(heading);
            Walk(canvas.Object(), canvas, 1, nullptr);
        }
    }
};

// The demangled name is allocated with malloc, hence std::free as the deleter. If demangling fails
// the raw name is used. A leading namespace from the list is cut, so engine::Text becomes Text.
std::string TypeName(const Component& c) {
    const char* mangled = typeid(c).name();
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && demangled ? demangled.get() : mangled;
    for (std::string_view prefix : {"engine::", "trelvik::", "kits::"})
        if (name.rfind(prefix, 0) == 0) name = name.substr(prefix.size());
    return name;
}

// Reports the component's own fields, such as color.a, not the effective values that Render uses,
// so the tree shows which component holds a setting.
std::string ComponentDetails(const Component& c) {
    std::vector<std::string> words;
    if (auto* canvas = dynamic_cast<const Canvas*>(&c)) {
        words.push_back("order=" + std::to_string(canvas->sortingOrder));
        if (canvas->sortingLayer != 0) words.push_back("layer=" + std::to_string(canvas->sortingLayer));
        if (canvas->overrideSorting) words.push_back("override");
    } else if (auto* group = dynamic_cast<const CanvasGroup*>(&c)) {
        words.push_back(AlphaWord(group->alpha));
        if (!group->interactable) words.push_back("not-interactable");
        if (!group->blocksRaycasts) words.push_back("no-raycasts");
    } else if (auto* text = dynamic_cast<const Text*>(&c)) {
        words.push_back("\"" + Quote(text->text) + "\"");
        words.push_back(AlphaWord(text->color.a));
    } else if (auto* image = dynamic_cast<const Image*>(&c)) {
        if (!image->ShownSprite().empty()) words.push_back(image->ShownSprite());
        words.push_back(AlphaWord(image->color.a));
        if (!image->raycastTarget) words.push_back("no-raycast");
    } else if (auto* selectable = dynamic_cast<const Selectable*>(&c)) {
        if (!selectable->interactable) words.push_back("not-interactable");
        if (auto* input = dynamic_cast<const InputField*>(&c)) words.push_back("\"" + Quote(input->Text()) + "\"");
        if (auto* toggle = dynamic_cast<const Toggle*>(&c)) words.push_back(toggle->IsOn() ? "on" : "off");
    }
    if (!c.Enabled()) words.push_back("disabled");
    std::string out;
    for (auto& w : words) out += (out.empty() ? "" : " ") + w;
    return out;
}

}  // namespace

// Two decimals at most, without trailing zeros: 1.50 gives 1.5, and 10.00 gives 10, as the
// stripping of zeros stops at the decimal point.
std::string ScreenText::FormatNumber(float value) {
    // Keeps tiny negative values from being printed as -0.
    if (std::fabs(value) < 0.005f) return "0";
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.2f", static_cast<double>(value));
    std::string s = buffer;
    while (!s.empty() && s.back() == '0') s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
}

std::vector<ScreenEntry> ScreenText::Entries(World& world) {
    Renderer renderer(world);
    renderer.Run();
    // A member is not moved on return by itself; without std::move the vector would be copied.
    return std::move(renderer.entries);
}

// A button with id 57 labelled Play at indent 1 becomes two spaces and then Button #57 "Play",
// with details such as (disabled) after it.
std::string ScreenText::FormatLine(const ScreenEntry& entry) {
    std::string out(static_cast<std::size_t>(entry.indent) * 2, ' ');
    if (entry.isCanvas) out += "[order " + std::to_string(entry.sortingOrder) + "] ";
    out += entry.line.kind;
    // Only lines that Find can resolve carry an id, so a printed id can be used in an action.
    if (entry.line.tappable && !entry.hidden) out += " #" + std::to_string(entry.node->Id());
    if (entry.line.hasValue) out += " \"" + Quote(entry.line.value) + "\"";
    for (auto& detail : entry.line.details) out += " " + detail;
    return out;
}

std::string ScreenText::Render(World& world, std::string_view header) {
    std::string out = "screen:";
    if (!header.empty()) out += " " + std::string(header);
    out += "\n";
    for (auto& entry : Entries(world)) out += FormatLine(entry) + "\n";
    return out;
}

std::string ScreenText::RenderTree(World& world) {
    LayoutRebuilder::Of(world).RebuildAll();
    std::ostringstream out;
    // A std::function, because a lambda held by auto could not call itself by name.
    std::function<void(const Node&, int)> dump = [&](const Node& node, int depth) {
        out << std::string(static_cast<std::size_t>(depth) * 2, ' ') << node.Name() << " #" << node.Id();
        if (!node.ActiveSelf())
            out << " [inactive]";
        else if (!node.ActiveInHierarchy())
            out << " [inactive parent]";
        // Independent of the activity mark, so a node can carry both.
        if (node.IsDestroyed()) out << " [destroyed]";
        Rect r = RectUtility::WorldRect(node);
        out << " rect=(" << FormatNumber(r.x) << "," << FormatNumber(r.y) << " " << FormatNumber(r.width) << "x"
            << FormatNumber(r.height) << ")";
        Vector2 scale = node.Rect().localScale;
        if (scale.x != 1 || scale.y != 1) out << " scale=(" << FormatNumber(scale.x) << "," << FormatNumber(scale.y) << ")";
        if (node.Rect().localRotationY != 0) out << " rotY=" << FormatNumber(node.Rect().localRotationY);
        if (node.Rect().localRotationZ != 0) out << " rotZ=" << FormatNumber(node.Rect().localRotationZ);
        for (const auto& owned : node.Components()) {
            std::string details = ComponentDetails(*owned);
            out << " " << TypeName(*owned);
            if (!details.empty()) out << "(" << details << ")";
        }
        out << "\n";
        for (const Node* child : node.Children()) dump(*child, depth + 1);
    };
    for (const std::string& scene : world.LoadedScenes()) {
        out << "scene " << scene << "\n";
        for (Node* root : world.RootObjects())
            if (root->SceneName() == scene) dump(*root, 1);
    }
    bool orphanHeader = false;
    // Roots whose scene is not loaded were passed over by the loop above and are listed here.
    for (Node* root : world.RootObjects()) {
        if (world.IsSceneLoaded(root->SceneName())) continue;
        if (!orphanHeader) out << "scene " << root->SceneName() << "\n";
        orphanHeader = true;
        dump(*root, 1);
    }
    return out.str();
}

// Accepts an id (#57 or 57), a label in double quotes or a node name, and returns null if nothing
// tappable and visible matches. A reference of digits is only tried as an id, so a node named 57
// is not found by name.
Node* ScreenText::Find(World& world, std::string_view reference) {
    if (reference.empty()) return nullptr;
    auto entries = Entries(world);
    std::string_view ref = reference;
    bool byLabel = ref.size() >= 2 && ref.front() == '"' && ref.back() == '"';
    if (byLabel) ref = ref.substr(1, ref.size() - 2);
    bool byId = !byLabel;
    std::uint64_t id = 0;
    std::string_view digits = ref.front() == '#' ? ref.substr(1) : ref;
    if (byId) {
        if (digits.empty()) byId = false;
        for (char c : digits)
            if (c < '0' || c > '9') byId = false;
        if (byId) id = std::strtoull(std::string(digits).c_str(), nullptr, 10);
    }
    // Searched from the end, so when several elements share a label or name the one listed last
    // wins.
    for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
        if (!it->line.tappable || it->hidden || it->isCanvas) continue;
        if (byId && it->node->Id() == id) return it->node;
        if (byLabel && it->line.hasValue && it->line.value == ref) return it->node;
        if (!byId && !byLabel && it->node->Name() == ref) return it->node;
    }
    return nullptr;
}

}  // namespace engine
