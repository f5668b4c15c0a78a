/*
 * Expands "$role" names in style sheets into hex colours. A one-pass scanner copies the text. At
 * each '$' it reads the longest run of letters and digits and looks it up in a name-to-colour
 * table that is built on first use from the palette constants. A match is replaced by the colour;
 * a miss leaves the '$' and the name as written.
 */
#include "ui/app_colors.h"

#include <QHash>

namespace korvi::ui::colors {

namespace {

const QHash<QString, QColor> &roles()
{
    // A function-local static, built once on the first call (thread-safe since C++11) and shared
    // by every css() call. Only the names listed here are recognised, and matching is
    // case-sensitive, so "$Ink" or any unlisted constant is copied unchanged.
    static const QHash<QString, QColor> byName{
        {QStringLiteral("brandViolet"), brandViolet},
        {QStringLiteral("brandMagenta"), brandMagenta},
        {QStringLiteral("ink"), ink},
        {QStringLiteral("bodyGrey"), bodyGrey},
        {QStringLiteral("mutedGrey"), mutedGrey},
        {QStringLiteral("faintGrey"), faintGrey},
        {QStringLiteral("line"), line},
        {QStringLiteral("pageBackground"), pageBackground},
        {QStringLiteral("lightViolet"), lightViolet},
        {QStringLiteral("paleViolet"), paleViolet},
        {QStringLiteral("selectedViolet"), selectedViolet},
        {QStringLiteral("dangerRed"), dangerRed},
        {QStringLiteral("successGreen"), successGreen},
        {QStringLiteral("successText"), successText},
        {QStringLiteral("warningOrange"), warningOrange},
        {QStringLiteral("white"), white},
        {QStringLiteral("strongLine"), strongLine},
        {QStringLiteral("lilacLine"), lilacLine},
        {QStringLiteral("violetOutline"), violetOutline},
        {QStringLiteral("radioRing"), radioRing},
        {QStringLiteral("deepViolet"), deepViolet},
        {QStringLiteral("brandVioletHover"), brandVioletHover},
        {QStringLiteral("inkHover"), inkHover},
        {QStringLiteral("fieldGround"), fieldGround},
        {QStringLiteral("quietGround"), quietGround},
        {QStringLiteral("disabledGround"), disabledGround},
        {QStringLiteral("hoverViolet"), hoverViolet},
        {QStringLiteral("hoverGround"), hoverGround},
        {QStringLiteral("listHover"), listHover},
        {QStringLiteral("selectedGround"), selectedGround},
        {QStringLiteral("chipHover"), chipHover},
        {QStringLiteral("successGround"), successGround},
        {QStringLiteral("authLabel"), authLabel},
        {QStringLiteral("emptyTile"), emptyTile},
        {QStringLiteral("emptyIcon"), emptyIcon},
        {QStringLiteral("badgeYellow"), badgeYellow},
        {QStringLiteral("badgeRing"), badgeRing},
        {QStringLiteral("receiptBackdrop"), receiptBackdrop},
        {QStringLiteral("mvolaGreen"), mvolaGreen},
        {QStringLiteral("orangeMoney"), orangeMoney},
        {QStringLiteral("airtelRed"), airtelRed},
    };
    return byName;
}

} // namespace

QString css(QStringView styleSheet)
{
    QString out;
    // The output is usually a little shorter ("$brandViolet", 12 characters, becomes "#6D28D9",
    // 7), so this is a starting capacity, not a limit.
    out.reserve(styleSheet.size());
    qsizetype i = 0;
    while (i < styleSheet.size()) {
        const QChar c = styleSheet[i];
        if (c != u'$') {
            out.append(c);
            ++i;
            continue;
        }
        qsizetype end = i + 1;
        // A hyphen, space, ';' or the end of the text stops the name. "$inkHover" reads as
        // "inkHover", never as "ink" followed by "Hover".
        while (end < styleSheet.size() && styleSheet[end].isLetterOrNumber())
            ++end;
        // The slice is the name without its '$'. A lone '$' gives an empty name, which matches no
        // key.
        const auto found = roles().constFind(styleSheet.sliced(i + 1, end - i - 1).toString());
        if (found == roles().constEnd()) {
            // On a miss only the '$' is copied, and scanning resumes right after it, so the name's
            // characters go out through the plain branch.
            out.append(c);
            ++i;
            continue;
        }
        // HexRgb drops any alpha and yields "#rrggbb", which is then upper-cased: $brandViolet
        // becomes "#6D28D9".
        out.append(found->name(QColor::HexRgb).toUpper());
        // Resume just after the name, so the character that ended it is copied next: "$line;"
        // gives "#ECE9F2;".
        i = end;
    }
    return out;
}

} // namespace korvi::ui::colors
