/*
 * Reads a text file of timed samples and answers where the stylus is at a given time. Each line is
 * split by fieldsOf and checked by sampleOf; faulty lines are reported and skipped, so the good
 * ones still count. parse keeps the samples in time order, which the search in at() relies on.
 */
#include "platform/hdal/trajectory.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <optional>
#include <sstream>
#include <type_traits>

#include "platform/console/console.h"

namespace hdal {
namespace {

std::vector<std::string> fieldsOf(const std::string& line) {
  // Without a '#', find returns npos and substr takes the whole line. A line holding only a
  // comment gives no fields, and parse passes over it without a warning.
  std::istringstream in(line.substr(0, line.find('#')));
  std::vector<std::string> fields;
  for (std::string field; in >> field;) fields.push_back(field);
  return fields;
}

// Accepts the text only if all of it is a number: 1.5mm fails, as does 1.0 for an int. from_chars
// also reads inf and nan, hence the check for finite values.
template <typename T>
std::optional<T> number(const std::string& text) {
  T value{};
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  if (error != std::errc() || stop != end) return std::nullopt;
  if constexpr (std::is_floating_point_v<T>) {
    if (!std::isfinite(value)) return std::nullopt;
  }
  return value;
}

std::optional<TrajectorySample> sampleOf(const std::vector<std::string>& fields) {
  if (fields.size() != 5) return std::nullopt;
  TrajectorySample sample;
  const auto time = number<double>(fields[0]);
  const auto buttons = number<int>(fields[4]);
  if (!time || *time < 0.0 || !buttons || *buttons < 0) return std::nullopt;
  sample.time = *time;
  sample.buttons = *buttons;
  for (int axis = 0; axis < 3; ++axis) {
    const auto coordinate = number<double>(fields[axis + 1]);
    if (!coordinate) return std::nullopt;
    sample.position[axis] = *coordinate;
  }
  return sample;
}

}  // namespace

Trajectory Trajectory::read(const std::string& path) {
  std::ifstream in(path);
  if (!in) {
    console::line(console::Warning) << "HDAL trajectory " << path
                                    << " cannot be read; the simulated device stays still";
    return {};
  }
  return parse(in, path);
}

Trajectory Trajectory::parse(std::istream& in, const std::string& name) {
  Trajectory trajectory;
  int lineNumber = 0;
  for (std::string line; std::getline(in, line);) {
    ++lineNumber;
    const std::vector<std::string> fields = fieldsOf(line);
    if (fields.empty()) continue;
    const std::optional<TrajectorySample> sample = sampleOf(fields);
    if (!sample) {
      console::line(console::Warning) << "HDAL trajectory " << name << " line " << lineNumber
                                      << ": expected time x y z buttons; line skipped";
      continue;
    }
    // Equal times pass and make a jump. The comparison is with the last sample kept: after 1 and
    // 5, both 2 and 3 are skipped.
    if (!trajectory.samples_.empty() && sample->time < trajectory.samples_.back().time) {
      console::line(console::Warning) << "HDAL trajectory " << name << " line " << lineNumber
                                      << ": time before the previous sample; line skipped";
      continue;
    }
    trajectory.samples_.push_back(*sample);
  }
  return trajectory;
}

TrajectorySample Trajectory::at(double time) const {
  if (samples_.empty()) return {time, {}, 0};
  const auto later = std::upper_bound(samples_.begin(), samples_.end(), time,
                                      [](double t, const TrajectorySample& s) { return t < s.time; });
  // Before the first sample its position and buttons already hold, as the last sample's do after
  // the end.
  if (later == samples_.begin()) return {time, later->position, later->buttons};
  const TrajectorySample& earlier = *(later - 1);
  if (later == samples_.end()) return {time, earlier.position, earlier.buttons};
  // later is the first sample past time, so the divisor is above zero even where times repeat.
  // Between x = 0 at 1 s and x = 0.04 at 2 s, time 1.25 gives fraction 0.25 and x = 0.01; buttons
  // are not blended and stay the earlier sample's.
  const double fraction = (time - earlier.time) / (later->time - earlier.time);
  TrajectorySample sample{time, {}, earlier.buttons};
  for (int axis = 0; axis < 3; ++axis)
    sample.position[axis] =
        earlier.position[axis] + fraction * (later->position[axis] - earlier.position[axis]);
  return sample;
}

}  // namespace hdal
