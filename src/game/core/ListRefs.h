#pragma once
// An ordered list of references to string lists that live elsewhere: the active catalog lists hold the
// per-mod lists themselves, not copies, so `&GameConfig::listSong[3] == &GameConfig::listSongSkibidi`
// once Skibidi is the fourth mod switched on. The referenced lists must outlive this one (the per-mod
// lists are static and never change).
#include "engine/core/Assert.h"

#include <cstddef>
#include <string>
#include <vector>

using StringList = std::vector<std::string>;

class ListRefs {
 public:
  void Add(const StringList& list) { lists_.push_back(&list); }
  void RemoveAt(size_t index) {
    ENG_ASSERT(index < lists_.size() && "RemoveAt past the end of the active lists");
    lists_.erase(lists_.begin() + static_cast<std::ptrdiff_t>(index));
  }
  void Clear() { lists_.clear(); }

  const StringList& operator[](size_t index) const {
    ENG_ASSERT(index < lists_.size() && "mod index outside the active lists: is SelectingSongId.x in range?");
    return *lists_[index];
  }
  size_t size() const { return lists_.size(); }
  bool empty() const { return lists_.empty(); }

  class Iterator {
   public:
    explicit Iterator(std::vector<const StringList*>::const_iterator it) : it_(it) {}
    const StringList& operator*() const { return **it_; }
    Iterator& operator++() {
      ++it_;
      return *this;
    }
    bool operator==(const Iterator&) const = default;

   private:
    std::vector<const StringList*>::const_iterator it_;
  };
  Iterator begin() const { return Iterator(lists_.begin()); }
  Iterator end() const { return Iterator(lists_.end()); }

 private:
  std::vector<const StringList*> lists_;
};
