#pragma once
// LineText: the growing text of an agent line (or of one of its lists), kept from line to line.
#include <cstddef>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

namespace sky {

// A text that only grows at its end, without the checks and calls of std::string's appends:
// a few stores a short piece, once its room is there (it keeps its room when cleared).
class LineText {
 public:
  [[gnu::always_inline]] void append(const char* text, size_t n) {
    if (n == 0) return;  // an empty piece may have no storage at all
    if (n > room_ - size_) [[unlikely]] Grow(n);
    std::memcpy(data_.get() + size_, text, n);
    size_ += n;
  }
  [[gnu::always_inline]] void append(std::string_view text) { append(text.data(), text.size()); }
  void push_back(char c) {
    if (size_ == room_) [[unlikely]] Grow(1);
    data_[size_++] = c;
  }
  // Room for `n` more characters at end(); Commit(k) keeps the first k written there.
  char* Reserve(size_t n) {
    if (n > room_ - size_) [[unlikely]] Grow(n);
    return data_.get() + size_;
  }
  void Commit(size_t k) { size_ += k; }
  void resize(size_t n) { size_ = n; }  // only ever shorter
  void clear() { size_ = 0; }
  size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  std::string_view view() const { return {data_.get(), size_}; }

 private:
  [[gnu::noinline]] void Grow(size_t n) {
    size_t room = room_ ? room_ * 2 : 256;
    while (room - size_ < n) room *= 2;
    std::unique_ptr<char[]> data(new char[room]);
    if (size_) std::memcpy(data.get(), data_.get(), size_);
    data_ = std::move(data);
    room_ = room;
  }
  std::unique_ptr<char[]> data_;
  size_t size_ = 0;
  size_t room_ = 0;
};

}  // namespace sky
