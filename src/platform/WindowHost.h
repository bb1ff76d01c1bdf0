#pragma once

namespace drovan::platform {

// The real window around the core's window model. The core tells it when the model may have
// changed and asks it for the few things a model cannot express.
class WindowHost {
public:
    virtual ~WindowHost() = default;

    // Mirror the window model into the widgets (called after every handler and before pending
    // events run inside a long handler, so that a title set mid-handler is seen).
    virtual void refresh() = 0;

    // Show the About window without waiting; the same window each time.
    virtual void showAbout() = 0;

    // End the program (after the closing sequence, or at once for "Exit").
    virtual void endProgram() = 0;
};

} // namespace drovan::platform
