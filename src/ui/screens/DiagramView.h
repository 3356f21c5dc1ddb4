#pragma once
// One bar chart of the end-of-run statistics: its title, a bar per value on a common baseline (its height
// the model's share of the chart, its colour the model's), the value above each bar and what it counts
// below. Bars are pooled by position: showing another chart reuses them and only adds what is missing.
// The bar widgets carry names (`Bar:<chart>:<i>`, `Top:…`, `Bottom:…`) so that a test finds them.
#include "platform/ui/Widget.h"

#include <string>
#include <vector>

namespace cryptmoor {

struct StatChart;
namespace platform {
class BoxLayoutGroup;
class Image;
class Text;
}  // namespace platform

class DiagramView : public platform::Widget {
 public:
  struct BarView {
    platform::Widget* column = nullptr;
    platform::Widget* span = nullptr;
    platform::Image* shade = nullptr;
    platform::Image* bar = nullptr;
    platform::Text* top = nullptr;
    platform::Text* bottom = nullptr;
    void SetActive(bool on);
  };

  DiagramView(std::string name, bool portrait);
  void Show(const StatChart& chart);
  const std::vector<BarView*>& Bars() const { return pool; }

  // For the pool: a new bar at the end of the row.
  BarView* Instantiate(const BarView* templ);

 private:
  bool portrait = false;
  platform::Text* title = nullptr;
  platform::BoxLayoutGroup* row = nullptr;
  platform::Widget* empty = nullptr;
  platform::Widget* baseLine = nullptr;
  std::vector<std::unique_ptr<BarView>> bars;
  std::vector<BarView*> pool;
  std::string chartKey;
};

}  // namespace cryptmoor
