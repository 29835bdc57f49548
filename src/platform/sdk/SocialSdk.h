#pragma once

#include <functional>

namespace platform {

class SdkJournal;

// Local stand-in for the social network's SDK: initialisation, its state and app activation.
// Journal lines: {"sdk":"social","call":"initialize"} and {"sdk":"social","call":"activate_app"}.
// Initialisation always succeeds and completes inside the call: IsInitialized() is true before the
// completion callback runs.
class SocialSdk {
public:
    // `journal` must outlive this.
    explicit SocialSdk(SdkJournal& journal) : journal_(&journal) {}

    // `onInitialized` may be empty; it is called once, before Initialize returns.
    void Initialize(const std::function<void()>& onInitialized = {});
    bool IsInitialized() const { return initialized_; }
    // Before initialisation this is refused with a warning and nothing is written.
    void ActivateApp();

private:
    SdkJournal* journal_;
    bool initialized_ = false;
};

}  // namespace platform
