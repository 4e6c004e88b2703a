#pragma once

namespace zentrix {

// A page that another page holds (a home's tab built from the route table)
// and may ask to read its data again: the holder's refresh button and F5
// reach the tab shown through it, so a tab needs no refresh key of its own.
class ReloadablePage {
public:
    virtual ~ReloadablePage() = default;
    virtual void reload() = 0;
};

} // namespace zentrix
