#pragma once

#include <QIcon>

namespace drovan::ui {

// The console's icon, drawn rather than shipped as a file.
QIcon programIcon();

} // namespace drovan::ui
