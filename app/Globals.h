#pragma once

#include "framework/Picture.h"

#include <cstdint>
#include <string>

// The state every window of the program shares, read and written directly.
// Each property starts at its zero value: the output starts live.
namespace Globals {

inline bool HDmode = false;            // aspect ratio: true 16:9, false 4:3
inline std::int32_t PadSize = 0;       // 1 the small pad is in use; any other value the large pad
inline std::int32_t PadTop = 0;        // the small pad's top edge, also while the large pad is in use
inline std::string LogoFile;           // path of the logo picture (absolute, or ":graphics:..." beside the program)
inline fw::PicturePtr LogoBkgnd;       // the logo picture input 2 shows
inline std::string StillFile;          // path of the still picture
inline fw::PicturePtr StillBkgnd;      // the still picture input 3 shows
inline std::int32_t PadLeft = 0;       // the small pad's left edge, also while the large pad is in use
inline std::int32_t CurrentBuffer = 0; // 0 live, 1 Buffer1 shown, 2 Buffer2 shown over Buffer1
inline std::int32_t TransitionType = 0; // transition speed 0..10
inline bool NoQuit = false;            // true while the preferences window is open
inline std::string LogoButtonText;     // caption of input button 2
inline std::string StillButtonText;    // caption of input button 3
inline fw::PicturePtr Buffer1Image;    // what output window Buffer1 paints
inline fw::PicturePtr Buffer2Image;    // what output window Buffer2 paints
inline std::int32_t FadeFrames = 0;    // carried by the preferences file only

// Puts input (0 Black, 1 Freeze, 2 Logo, 3 Still) on the output, or returns to live.
void SelectInput(std::int32_t input, bool selected, bool useTransition);
// Shows or hides output window 1 or 2 with a fade of the given speed (0 is a cut).
void SetBuffer(std::int32_t buffer, bool show, std::int32_t speed);

}  // namespace Globals
