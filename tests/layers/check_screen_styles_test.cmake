# The screens' style check: the program's own screens pass; a planted
# screen with a style sheet or any kind of colour literal is refused, and
# the refusal names the file and line.
#
#   cmake -DCHECKER=<check_screen_styles.cmake> -DSOURCE=<src/app> -DWORK=<scratch folder>
#         -P check_screen_styles_test.cmake

include(${CMAKE_CURRENT_LIST_DIR}/check_harness.cmake)

# A screen that takes its looks from the theme; a widget may write its own.
function(plant_sound root)
  file(REMOVE_RECURSE "${root}")
  file(WRITE "${root}/screens/a/page.cpp"
    "#include \"widgets/theme/look.h\"\n#define X 1\n// #include <a;b>\nvoid f(QWidget *w) {\n"
    "    setVariant(w, variant::kDanger); setTextColor(w, AppTheme::error);\n"
    "    QColor none = QColor(); QColor c{AppTheme::primary}; auto s = QStringLiteral(\"Nr. #1 [x]\");\n}\n")
  file(WRITE "${root}/widgets/theme/look.cpp" "void g(QWidget *w) { w->setStyleSheet(\"color: #FFFFFF\"); }\n")
endfunction()

function(expect_refused name line expected)
  set(root "${WORK}/${name}")
  plant_sound("${root}")
  file(APPEND "${root}/screens/a/page.cpp" "\nvoid h(QWidget *w) {\n${line}\n}\n")
  run_checker("${root}")
  judge_refusal("${name}" "${expected}")
endfunction()

plant_sound("${WORK}/sound")
expect_passes("sound tree" "${WORK}/sound")

expect_passes("the program's screens" "${SOURCE}")

expect_refused(style_sheet "    w->setStyleSheet(QString());" "screens/a/page.cpp:10: w->setStyleSheet")
expect_refused(hex6 "    auto s = QStringLiteral(\"background: #1565C0;\");" "screens/a/page.cpp:10:")
expect_refused(hex3 "    auto s = QStringLiteral(\"color:#fff\");" "screens/a/page.cpp:10:")
expect_refused(qcolor_hex "    QColor c(0x21, 0x96, 0xF3);" "QColor c(0x21")
expect_refused(qcolor_call "    return QColor(0, 0, 0);" "return QColor(0, 0, 0)")
expect_refused(qcolor_brace "    QColor c{12, 3, 4};" "QColor c{12")
expect_refused(qcolor_name "    QColor c(\"red\");" "QColor c(")
expect_refused(qcolor_rgb "    auto c = QColor::fromRgb(1, 2, 3);" "QColor::fromRgb")
expect_refused(named "    icon(Qt::white, 18);" "icon(Qt::white, 18)")
expect_refused(transparent "    fill(Qt::transparent);" "Qt::transparent")
expect_refused(constants "    auto c = QColorConstants::Svg::red;" "QColorConstants")

finish_checks("screen style check")
