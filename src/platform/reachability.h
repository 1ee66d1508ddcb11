#pragma once
// Whether the internet can be reached before a document is sent: without it
// the sale is issued in offline contingency at once instead of waiting for a
// web service time-out with the customer at the counter.

namespace kv::platform {

class Reachability {
public:
    virtual ~Reachability() = default;
    virtual bool reachable() = 0;
};

// A fixed answer, for tests and for a terminal told to assume one.
class FixedReachability final : public Reachability {
public:
    explicit FixedReachability(bool answer) : answer_(answer) {}
    bool reachable() override { return answer_; }
    void set(bool answer) { answer_ = answer; }

private:
    bool answer_;
};

} // namespace kv::platform
