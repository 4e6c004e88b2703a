#pragma once

#include "models/teste/teste_models.h"
#include "services/documents/pdf/pdf_text.h"

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QImage>
#include <QList>
#include <QString>
#include <QUrl>

#include <QCoroTask>

#include <functional>
#include <optional>

namespace zentrix::teste {

// What the answer key is made of.
struct MartorDate {
    QString titluChestionar;
    QString titluAfisat;
    QString disciplina;
    QString profesor;
    // ISO-8601 date-times (shown unchanged when they do not read).
    QString inceput;
    QString sfarsit;
    QList<IntrebareDB> intrebari;
};

// A picture ready for the document; fromSvg when it was drawn from an SVG.
struct MartorImagine {
    QImage image;
    bool fromSvg = false;
};

// The pictures of one document, by question id and by option id.
struct MartorImagini {
    QHash<int, MartorImagine> intrebari;
    QHash<int, MartorImagine> optiuni;
};

// Fetches a picture's body; a failure throws.
using DescarcaImagine = std::function<QCoro::Task<QByteArray>(QUrl)>;
using AdresaImagine = std::function<QUrl(int)>;

// The answer key of a questionnaire as one A4 PDF: the pupil's copy
// ("CHESTIONAR ELEV") and the marking key ("BAREM EVALUARE", correct options
// in green, then the points table). It writes no file.
class PdfMartorService {
public:
    // SVG pictures are drawn this many pixels wide, and cut off below kSvgMaxHeight.
    static constexpr int kSvgWidth = 400;
    static constexpr int kSvgMaxHeight = 2000;
    static constexpr int kMinImagineBytes = 50;

    // Downloads the pictures one after another (a picture that fails is
    // left out) and lays the document out. Throws ZentrixError when the
    // document cannot be written.
    static QCoro::Task<QByteArray> genereazaPdfMartor(MartorDate date, AdresaImagine adresaIntrebare,
                                                     AdresaImagine adresaOptiune, DescarcaImagine descarca);

    // The document from pictures already at hand; empty when it cannot be written.
    static QByteArray document(const MartorDate &date, const MartorImagini &imagini, const QDateTime &generat);

    // A downloaded body as a picture: PNG or JPEG as they are, an SVG drawn
    // (without its external references) kSvgWidth pixels wide; none for
    // anything else, a body under kMinImagineBytes or an SVG that does not draw.
    static std::optional<MartorImagine> imagineDin(const QByteArray &body);

    // Light LaTeX to text: ^{..} and _{..} become marked raised and lowered
    // runs (\x01..\x02, \x03..\x04), common commands plain words.
    static QString cleanLatex(const QString &text);
    // The text cleaned, with super- and subscript characters and runs as
    // raised and lowered runs of the style.
    static std::vector<pdf::Run> richRuns(const QString &text, const pdf::TextStyle &style);
    // 2 -> "2", 2.5 -> "2.5".
    static QString formatPunctaj(double value);
};

} // namespace zentrix::teste
