/*
 * Builds the shared pieces of the service screens, each as a child of the object it is given.
 * TextLines makes a fixed set of labels once, and ShowWrapped refills them through Wrap whenever
 * the message changes. Nothing is kept here between calls: the callers hold the returned
 * references.
 */
#include "scenes/ServicePanelKit.h"

#include <sstream>

#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "scenes/ArtBorders.h"
#include "scenes/SceneKit.h"

using namespace sky;

namespace servicekit {

void ScreenCanvas(GameObject& o, int order) { o.AddComponent<Canvas>().SetSortingOrder(order); }

GameObject& Veil(GameObject& parent, Color color) {
  GameObject& veil = kit::Child(parent, "veil");
  veil.AddComponent<RectTransform>().StretchToParent();
  veil.AddComponent<Image>().color = color;  // an Image takes touches: the veil swallows them
  return veil;
}

GameObject& FramedPanel(GameObject& parent, std::string name, Vec2 size, std::string title, Vec2 offset) {
  GameObject& frame = kit::Child(parent, std::move(name));
  kit::Place(frame, kCentre, offset, size);
  kit::SetSlicedSprite(frame.AddComponent<Image>(), "UI/panel_frame.png");
  if (!title.empty()) frontend::Title(frame, std::move(title));
  return frame;
}

Button& IconButton(GameObject& parent, std::string name, std::string_view art, Vec2 anchor, Vec2 offset, Vec2 size,
                   std::function<void()> onClick) {
  Button& b = kit::AddButton(parent, std::move(name), art, anchor, offset, size);
  if (Image* face = b.gameObject().GetComponent<Image>()) face->border = kit::ArtBorder(art);
  if (onClick) b.AddListener(std::move(onClick));
  return b;
}

std::vector<Text*> TextLines(GameObject& parent, std::string name, int count, float size, float top, float pitch,
                             float width) {
  std::vector<Text*> lines;
  for (int i = 0; i < count; ++i)
    lines.push_back(&Label(parent, name + std::to_string(i), "", size, kTop, {0, top - pitch * float(i)},
                           {width, pitch}));
  return lines;
}

// Words are read with >>, so a run of spaces or line breaks counts as one gap and blank text gives
// no lines. maxChars must be at least 1, or the cutting loop would take nothing off a word and
// never end.
std::vector<std::string> Wrap(const std::string& text, size_t maxChars) {
  std::vector<std::string> lines;
  std::istringstream words(text);
  std::string word, line;
  while (words >> word) {
    while (word.size() > maxChars) {  // a word too long for any line is cut
      // The line in hand goes out first to keep the order: at maxChars 4, "ab cdefghijk" gives
      // "ab", "cdef", "ghij", and "k" starts the next line.
      if (!line.empty()) lines.push_back(std::move(line)), line.clear();
      lines.push_back(word.substr(0, maxChars));
      word.erase(0, maxChars);
    }
    // The 1 is the joining space: at 26, a line of 22 still takes a word of 3 but not one of 4.
    if (!line.empty() && line.size() + 1 + word.size() > maxChars) lines.push_back(std::move(line)), line.clear();
    if (!line.empty()) line += ' ';
    line += word;
  }
  if (!line.empty()) lines.push_back(std::move(line));
  return lines;
}

void ShowWrapped(const std::vector<Text*>& lines, const std::string& text, size_t maxChars) {
  const std::vector<std::string> wrapped = Wrap(text, maxChars);
  // Spare lines are blanked, so a short message leaves nothing of a longer one before it.
  for (size_t i = 0; i < lines.size(); ++i) lines[i]->text = i < wrapped.size() ? wrapped[i] : std::string();
}

}  // namespace servicekit
