#pragma once

#include <QColor>
#include <QIcon>

namespace zentrix {

// The few line icons of the shell, drawn in a given colour so they read on
// the blue top bar as well as on white cards.
enum class IconKind {
    arrowBack,
    home,
    logout,
    help,
    close,
    eye,
    eyeOff,
    download,
    update,
    error,
    login,
    school,
    teacher,
    pupil,
    info,
    // A person (head and shoulders) and a business (an office building).
    person,
    business,
    // A magnifier (a search field's sign), an open folder (an empty list),
    // a waste bin in outline (a delete action) and two sheets, one over the
    // other (a copy, a duplicate).
    search,
    folderOpen,
    deleteOutline,
    copy,
    // A picture that could not be shown: a picture's frame (a hill and the
    // sun inside) split from top to bottom by a crack.
    brokenImage,
    // A globe (a web site): its outline, a meridian and the equator.
    globe,
    // A pencil leaning to the right, its point down (an edit), and a paper
    // clip leaning the same way (an attached file).
    edit,
    attach,
};

QIcon makeIcon(IconKind kind, const QColor &color, int size = 24);

// The busy mark of a button: a three-quarter ring in color, size pixels
// square with a stroke of 2, turned by step eighths of a turn. The same
// drawing serves the button while it is disabled, so the mark keeps its
// colour.
QIcon progressCircleIcon(const QColor &color, int size, int step);
QPixmap makeIconPixmap(IconKind kind, const QColor &color, int size = 24, qreal dpr = 1.0);

} // namespace zentrix
