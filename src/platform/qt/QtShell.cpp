/*
 * Hands a target to the desktop only when the verb is empty or "open", there are no parameters,
 * and the target is an http or https address with a host. Every other request returns
 * NoAssociation.
 */
#include "platform/qt/QtShell.h"

#include "net/Cp1252.h"

#include <QDesktopServices>
#include <QUrl>

namespace drovan::platform::qt {

int QtShell::execute(std::string_view verb, std::string_view target, std::string_view parameters,
                     std::string_view /*directory*/, int /*showState*/) {
    if (!(verb.empty() || verb == "open") || !parameters.empty()) return NoAssociation;
    const QUrl url(QString::fromUtf8(net::Cp1252ToUtf8(target)), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    // The scheme is compared lowercased, so "HTTPS" passes; a "mailto:" target has no host and is
    // refused.
    if (!url.isValid() || url.host().isEmpty() || (scheme != "http" && scheme != "https"))
        return NoAssociation;
    return QDesktopServices::openUrl(url) ? Opened : NoAssociation;
}

} // namespace drovan::platform::qt
