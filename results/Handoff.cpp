#include "Handoff.h"

#include "EasyUDPSocket.h"
#include "Settings.h"
#include "common/mGlobals.h"
#include "framework/Text.h"

#include <string_view>

namespace {

static_assert(std::string_view(kPelvoroSubstitution.plain).size() == 62
                  && std::string_view(kPelvoroSubstitution.substituted).size() == 62,
              "one replacement for each of A-Z, a-z and 0-9");

// The replacement of a one-character text, or the text itself when it has none. The
// empty text and each half of a surrogate pair have none, so a character outside the
// BMP comes through whole.
QString Substitute(const QString& character)
{
    if (character.size() != 1)
        return character;
    const QChar c = character[0];
    for (int k = 0; kPelvoroSubstitution.plain[k] != '\0'; ++k) {
        if (c == QLatin1Char(kPelvoroSubstitution.plain[k]))
            return QString(QLatin1Char(kPelvoroSubstitution.substituted[k]));
    }
    return character;
}

}  // namespace

namespace mGlobals {

QString mEncodeWordReverse(const QString& text)
{
    const int n = fw::Len(text);
    QString result;
    result.reserve(n);
    // Position 0 comes before the first character and adds nothing.
    for (int i = 0; i <= n; ++i) {
        result += Substitute(fw::Mid(text, i, 1));
        fw::GiveFrameworkATurn();
    }
    return result;
}

}  // namespace mGlobals

QString BuildResultsRecord(const QString& name, const QString& levelLine, const QString& scoreLine,
                           const QString& timeLine)
{
    QString record = name.isEmpty() ? QStringLiteral("NoName,") : name + QLatin1Char(',');
    // The same version that the About window shows.
    record += QStringLiteral("Tovanu ") + ProductVersion + QLatin1Char(',');
    record += levelLine + QLatin1Char(' ');
    if (!scoreLine.isEmpty())
        record += scoreLine + QLatin1Char(' ');
    record += timeLine;
    return record;
}

void HandOffResults(const QString& substitutedRecord)
{
    if (!mGlobals::bPelvoroActive)
        return;
    // Errors go unhandled: a failed hand-off shows nothing.
    EasyUDPSocket socket;
    socket.Bind(kPelvoroPort);
    socket.Register(mGlobals::sPelvoroProgID);
    socket.SendMessageToGroup(mGlobals::sPelvoroProgID, kResultsMessageNumber, substitutedRecord);
    socket.Unregister(mGlobals::sPelvoroProgID);
}
