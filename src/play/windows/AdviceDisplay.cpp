/*
 * Shows the advisor's view as labels placed on a holder widget: three text fields, a stack of
 * action pictures of which at most one is visible, a marker on a scale and a hit-on-turn picture.
 * The constructor builds them and calls Show once; after that, Show runs when the controller
 * reports a change of advice. Show passes each text through Rewrite, which skips unchanged fields
 * and otherwise has FittingHtml choose a font size that fits. The holder is the Qt parent of the
 * labels and of the display itself, so it deletes them.
 */
#include "play/windows/AdviceDisplay.h"

#include "app/Controller.h"
#include "app/TextConversion.h"
#include "play/windows/AdvicePictures.h"
#include "ui/windows/Look.h"

#include <QLabel>
#include <QTextDocument>

namespace veltrano::play {

namespace {

namespace look = ui::look;

// The fonts of the runs, at pixel sizes that fit the fields: "Small Fonts" 7 points for the
// ranks, "Symbol" 9 points for the suits, "MS Sans Serif" 8 points for the rest.
int PixelSize(Font font) {
    switch (font) {
    case Font::SmallFonts7:
        return 9;
    case Font::Symbol9:
        return 11;
    case Font::SansSerif8:
        break;
    }
    return 10;
}

// Translates the Symbol font's suit codes into the Unicode suit characters, so the suits don't
// depend on that font being used for drawing.
QString SymbolText(std::string_view text) {
    QString shown;
    for (const char c : text) {
        // Where plain char is signed, 0xAA would be negative and match no case without this cast.
        switch (static_cast<unsigned char>(c)) {
        case 0xAA:
            shown += QChar(0x2660);
            break;
        case 0xA7:
            shown += QChar(0x2663);
            break;
        case 0xA9:
            shown += QChar(0x2665);
            break;
        case 0xA8:
            shown += QChar(0x2666);
            break;
        default:
            shown += app::FromWindows1252(std::string_view(&c, 1));
            break;
        }
    }
    return shown;
}

QLabel* MakeField(QWidget& holder, const char* name, QPoint place, QSize size, QRgb background,
                  Qt::Alignment alignment) {
    auto* label = new QLabel(&holder);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(QRect(place, size));
    label->setTextFormat(Qt::RichText);
    label->setAlignment(alignment);
    // The side margins reduce the rectangle that FittingHtml measures: a field 125 pixels wide
    // leaves 123 for text.
    label->setContentsMargins(1, 0, 1, 0);
    // Without this the label would not paint the palette's background colour set below.
    label->setAutoFillBackground(true);
    QPalette palette = label->palette();
    palette.setColor(QPalette::Window, QColor(background));
    palette.setColor(QPalette::WindowText, Qt::black);
    label->setPalette(palette);
    label->setFont(look::Font(PixelSize(Font::SansSerif8)));
    return label;
}

QLabel* MakePicture(QWidget& holder, const char* name, QPoint place, const QPixmap& picture) {
    auto* label = new QLabel(&holder);
    label->setObjectName(QString::fromLatin1(name));
    // The label is sized in logical pixels: at a screen ratio of 2, a picture 40 pixels wide takes
    // up 20.
    label->setGeometry(QRect(place, picture.deviceIndependentSize().toSize()));
    label->setPixmap(picture);
    // Mouse events go to the widget underneath instead of stopping at the picture.
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    return label;
}

// The text as HTML in the largest of its sizes, down to SmallestShrink pixels smaller, that
// fits the label; long hand names and long lists of better hands get smaller, never clipped
// while a smaller size would fit.
constexpr int SmallestShrink = 4;

QString FittingHtml(const QLabel& label, const RichText& text) {
    const QSize room = label.contentsRect().size();
    QTextDocument document;
    // The document's default margin would count towards the measured size and make text shrink too
    // early.
    document.setDocumentMargin(0);
    document.setDefaultFont(label.font());
    QString html;
    for (int shrink = 0; shrink <= SmallestShrink; ++shrink) {
        html = RichTextHtml(text, shrink);
        document.setHtml(html);
        // No text width is set, so lines are measured unwrapped and an overlong line counts as too
        // wide. If none of the five sizes fits, the loop ends with the smallest one, which is
        // returned all the same.
        if (document.idealWidth() <= room.width() && document.size().height() <= room.height())
            break;
    }
    return html;
}

// The order must follow the ActionImage values from 1 to 6, since the constructor and Show both
// pair index k with value k + 1.
constexpr std::array<const char*, 6> PictureNames = {"showfold", "showcheck", "showcheckraise",
                                                     "showbet",  "showraise", "showcall"};

} // namespace

QString RichTextHtml(const RichText& text, int shrink) {
    QString html;
    const std::vector<TextRun>& runs = text.Runs();
    for (std::size_t i = 0; i < runs.size(); ++i) {
        std::string_view piece = runs[i].text;
        // The final line break of a field opens no further line.
        const bool last = i + 1 == runs.size();
        if (last && !piece.empty() && piece.back() == '\n')
            piece.remove_suffix(1);
        // A last run that held just a line break is empty by now and produces no span.
        if (piece.empty())
            continue;
        const QString shown =
            runs[i].font == Font::Symbol9 ? SymbolText(piece) : app::FromWindows1252(piece);
        // The text is escaped before its line breaks become tags, otherwise the tags would be
        // escaped too. It is also the last argument, so a "%1" inside it is not taken for a
        // placeholder.
        html += QStringLiteral("<span style=\"color:%1; font-size:%2px\">%3</span>")
                    .arg(look::FromBgr(runs[i].colour).name())
                    .arg(PixelSize(runs[i].font) - shrink)
                    .arg(shown.toHtmlEscaped().replace(QLatin1Char('\n'), QStringLiteral("<br>")));
    }
    return html;
}

AdviceDisplay::AdviceDisplay(app::Controller& controller, QWidget& holder,
                             const AdvicePlaces& places)
    : QObject(&holder), m_controller(controller) {
    setObjectName(QStringLiteral("advicedisplay"));
    const QRgb grey = look::FromBgr(FieldGrey).rgb();
    const QRgb nameBackground = look::FromBgr(0xD6CBB6).rgb();
    m_outputdispcards.label = MakeField(holder, "outputdispcards", places.outputdispcards,
                                        {125, 12}, grey, Qt::AlignLeft | Qt::AlignVCenter);
    m_outputnameofhand.label = MakeField(holder, "outputnameofhand", places.outputnameofhand,
                                         {117, 17}, nameBackground, Qt::AlignCenter);
    m_outputconclusions.label = MakeField(holder, "outputconclusions", places.outputconclusions,
                                          {111, 74}, grey, Qt::AlignLeft | Qt::AlignTop);

    // The pictures are painted at the screen's pixels.
    const qreal ratio = holder.devicePixelRatioF();
    // All action pictures share one place and start hidden; Show reveals the one that matches the
    // current action.
    for (std::size_t k = 0; k < m_pictures.size(); ++k) {
        const auto image = static_cast<ActionImage>(static_cast<int>(k) + 1);
        m_pictures[k] =
            MakePicture(holder, PictureNames[k], places.advicePicture, AdvicePicture(image, ratio));
        m_pictures[k]->hide();
    }
    MakePicture(holder, "markerscale", {places.markerLeft, MarkerTop}, MarkerScalePicture(ratio));
    // Created after the scale, the marker is stacked above it. It starts at the hidden position
    // until Show moves it.
    m_shape1 =
        MakePicture(holder, "shape1", {places.markerLeft, MarkerHidden}, MarkerPicture(ratio));
    m_hitonturn = MakePicture(holder, "hitonturn", places.hitonturn, HitOnTurnPicture(ratio));
    m_hitonturn->hide();

    connect(&m_controller, &app::Controller::Changed, this, &AdviceDisplay::Update);
    // Fills the fields from the current view right away, without waiting for the first change
    // report.
    Show();
}

void AdviceDisplay::Update(const program::ChangeReport& report) {
    if (report.advice)
        Show();
}

// Compares write counts rather than texts, so an unchanged field is spared up to five trial
// layouts. The `shown` flag forces the first write, when equal counts would not yet mean that the
// label holds the text.
void AdviceDisplay::Rewrite(Field& field, const ShownText& text) {
    if (field.shown && field.shownWrites == text.writes)
        return;
    field.label->setText(FittingHtml(*field.label, text.text));
    field.shownWrites = text.writes;
    field.shown = true;
}

void AdviceDisplay::Show() {
    const AdviceView& view = m_controller.program().play.view;
    Rewrite(m_outputdispcards, view.outputdispcards);
    Rewrite(m_outputnameofhand, view.outputnameofhand);
    Rewrite(m_outputconclusions, view.outputconclusions);
    // An action value outside 1 to 6 matches no picture and hides them all.
    for (std::size_t k = 0; k < m_pictures.size(); ++k)
        m_pictures[k]->setVisible(static_cast<int>(view.action) == static_cast<int>(k) + 1);
    // The marker moves only vertically; its x stays where the constructor put it.
    m_shape1->move(m_shape1->x(), view.shape1Top);
    m_hitonturn->setVisible(view.hitonturn);
}

} // namespace veltrano::play
