/*
 * Opens an address in the desktop's browser and throws a translated error if it does not parse
 * strictly or cannot be opened.
 */
#include "WebAddress.h"

#include "Texts.h"

#include <QDesktopServices>
#include <QUrl>

#include <stdexcept>

void OpenWebAddress(const std::string& address)
{
    const QUrl url(QString::fromStdString(address), QUrl::StrictMode);
    if (!url.isValid() || !QDesktopServices::openUrl(url))
        throw std::runtime_error(Tellvane::Args(Tellvane::Tr("Unable to open %1 in a web browser"), {address}));
}
