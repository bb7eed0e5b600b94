#include "help/report_masks.h"

#include "link/conversation_log.h"

#include <QDir>
#include <QRegularExpression>
#include <QStringList>

namespace ktr {

namespace {

const QString hidden = QStringLiteral("****");

struct Mask
{
    QRegularExpression pattern;
    QString replacement;
};

QRegularExpression anyCase(const QString &pattern)
{
    return QRegularExpression(pattern, QRegularExpression::CaseInsensitiveOption);
}

const QList<Mask> &masks()
{
    // What is said behind a name: up to the end of the word, or of the quoted text.
    static const QString value =
        QStringLiteral("(?:\"(?:[^\"\\\\]|\\\\.)*\"?|'(?:[^'\\\\]|\\\\.)*'?|[^\\s,;&<>\"']+)");
    static const QString secretName = QStringLiteral("[\\w.-]*(?:password|passwd|passphrase|passwort|"
                                                     "kennwort|secret|token|credential|api[_-]?key|"
                                                     "\\bpwd?\\b|\\bpass\\b)[\\w.-]*");
    static const QList<Mask> all{
        // XML: <PIN>1234</PIN>, <PIN value="1234"/>, PIN="1234"
        {anyCase(QStringLiteral("(<\\w*(?:PIN|PUK)\\w*[^>]*>)[^<]*")), QStringLiteral("\\1") + hidden},
        // at+cpin="1234", also with a second number
        {anyCase(QStringLiteral("(\\+c(?:pin|pwd|lck)2?\\s*=\\s*).*")), QStringLiteral("\\1") + hidden},
        // PIN=1234, "pin2": "1234", PUK 12345678, PIN code is 1234
        {anyCase(QStringLiteral(
             "(\\b\\w*?(?:PIN|PUK)\\d?\\b[\"']?(?:\\s*[-:=]+>?|\\s+(?:code|number|is|ist|lautet))*\\s*[\"']?)"
             "\\d{4,12}")),
         QStringLiteral("\\1") + hidden},
        // password=..., "password": "...", --password ..., KTR_FORWARD_PASSWORD=...
        {anyCase(QStringLiteral("(\\b%1[\"']?(?:\\s*[:=]+\\s*|\\s+(?:is|ist|lautet)\\s+))%2")
                     .arg(secretName, value)),
         QStringLiteral("\\1") + hidden},
        {anyCase(QStringLiteral("(--[\\w-]*(?:password|token|secret)[\\w-]*[ =])\\s*%1").arg(value)),
         QStringLiteral("\\1") + hidden},
        // scheme://user:password@host
        {anyCase(QStringLiteral("(\\b[a-z][a-z0-9+.-]*://[^\\s/:@]*):[^\\s]*@")),
         QStringLiteral("\\1:") + hidden + u'@'},
        // Bearer and basic authorisation
        {anyCase(QStringLiteral("(\\b(?:bearer|basic)\\s+)[a-z0-9+/._~=-]{8,}")),
         QStringLiteral("\\1") + hidden},
        // +49 170 1234567, also with brackets and hyphens
        {anyCase(QStringLiteral("\\+\\s?\\d(?:[ ()/.-]{0,2}\\d){5,}")), u'+' + hidden},
        // 0049170..., 0170/1234567, (0170) 123 45 67
        {anyCase(QStringLiteral("(?<![\\w.,:])\\(?0\\d{2,4}\\)?[ /-]{0,3}\\d(?:[ -]?\\d){4,}(?!\\w|:\\d)")),
         hidden},
    };
    return all;
}

QString withoutUser(QString line)
{
    static const QString home = QDir::homePath();
    static const QString nativeHome = QDir::toNativeSeparators(home);
    constexpr qsizetype shortest = 4; // that of somebody, not the root folder
    if (home.size() >= shortest) {
        line.replace(home, QLatin1String("~")).replace(nativeHome, QLatin1String("~"));
    }
    return line;
}

} // namespace

QString withoutSecrets(const QString &text)
{
    QStringList lines = text.split(u'\n');
    for (QString &line : lines) {
        line = withoutUser(withoutPin(line));
        for (const Mask &mask : masks()) {
            line.replace(mask.pattern, mask.replacement);
        }
    }
    return lines.join(u'\n');
}

} // namespace ktr
