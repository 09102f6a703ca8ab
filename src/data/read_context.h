#pragma once
// What a read needs to know besides the bytes: how the layers above want
// their records repaired (the project's lists, the palettes that links name,
// whether notes are collected). The data layer only carries it: a Reader
// holds a pointer to one and passes it down to every record it reads, and a
// Writer holds one too, because records check their links again as they are
// written. Each layer that needs a part derives from ReadContext and finds
// its part with dynamic_cast; a null context means "no project": nothing is
// repaired beyond what the bytes themselves demand.
//
// A context is set up by whoever starts the read and is not changed while
// the read runs, so reads on two threads never see each other's state.
// Everything that changes during one read (how deep records nest, where the
// read is) lives in the Reader itself.

namespace data {

class ReadContext {
 public:
  ReadContext() = default;
  ReadContext(const ReadContext&) = default;
  ReadContext& operator=(const ReadContext&) = default;
  virtual ~ReadContext() = default;
};

// Gives a Reader or a Writer another context while it lives (a record that
// binds its own lists for the records inside it), then restores the previous.
template <class Stream>
class ScopedStreamContext {
 public:
  ScopedStreamContext(Stream& stream, const ReadContext* context) : stream_(stream), previous_(stream.context()) {
    stream_.set_context(context);
  }
  ~ScopedStreamContext() { stream_.set_context(previous_); }
  ScopedStreamContext(const ScopedStreamContext&) = delete;
  ScopedStreamContext& operator=(const ScopedStreamContext&) = delete;

 private:
  Stream& stream_;
  const ReadContext* previous_;
};

}  // namespace data
