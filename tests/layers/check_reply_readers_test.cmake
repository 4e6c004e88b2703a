# The reply readers' check: the program's sources pass; a planted read of a
# reply's success, error or message outside core/ is refused, and the
# refusal names the file and line; core/ reads them, and any layer writes
# them.
#
#   cmake -DCHECKER=<check_reply_readers.cmake> -DSOURCE=<src/app> -DWORK=<scratch folder>
#         -P check_reply_readers_test.cmake

include(${CMAKE_CURRENT_LIST_DIR}/check_harness.cmake)

# The envelope reads its keys; a service writes them and reads others; a
# screen takes its records from a service.
function(plant_sound root)
  file(REMOVE_RECURSE "${root}")
  file(WRITE "${root}/core/envelope.cpp"
    "bool isOk(const QJsonObject &r) { return r.value(QStringLiteral(\"success\")).toBool(); }\n"
    "QJsonValue m(const QJsonObject &r) { return r[\"message\"]; }\n")
  file(WRITE "${root}/services/a/a_service.cpp"
    "#include \"core/envelope.h\"\n// reply.value(QStringLiteral(\"success\")) is read by the envelope\n"
    "QJsonObject body{{QStringLiteral(\"success\"), false}, {QStringLiteral(\"message\"), text}};\n"
    "void f(QJsonObject &o) { o.insert(QStringLiteral(\"error\"), 1); o.value(QStringLiteral(\"mesaje\")); }\n"
    "bool ok = envelope::isOk(reply); auto d = reply.value(QStringLiteral(\"data\"));\n")
  file(WRITE "${root}/widgets/theme/look.h" "inline constexpr char kSuccess[] = \"success\";\n")
  file(WRITE "${root}/screens/a/page.cpp"
    "void Page::load() { m_work->load<QList<Nota>>(m_body, m_work->service<S>()->note(), render); }\n")
endfunction()

function(expect_refused name file line expected)
  set(root "${WORK}/${name}")
  plant_sound("${root}")
  file(APPEND "${root}/${file}" "\n${line}\n")
  run_checker("${root}")
  judge_refusal("${name}" "${expected}")
endfunction()

plant_sound("${WORK}/sound")
expect_passes("sound tree" "${WORK}/sound")

expect_passes("the program's sources" "${SOURCE}")

expect_refused(success_value services/a/a_service.cpp
  "bool ok = json::isTrue(reply.value(QStringLiteral(\"success\")));" "services/a/a_service.cpp:7: bool ok")
expect_refused(message_latin1 widgets/theme/look.h
  "QString t = o->value(QLatin1String(\"message\")).toString();" "widgets/theme/look.h:3:")
expect_refused(error_contains screens/a/page.cpp
  "if (reply.contains(\"error\")) return;" "screens/a/page.cpp:3:")
expect_refused(subscript services/a/a_service.cpp
  "auto s = reply[QStringLiteral(\"success\")];" "reply[QStringLiteral(")
expect_refused(named_key services/a/a_service.cpp
  "const QString kMessage = QStringLiteral(\"message\");" "kMessage")
finish_checks("reply reader check")
