# The layer check on small planted trees: a tree whose includes point down
# passes; every kind of upward include is refused, naming file and include.
#
#   cmake -DCHECKER=<check_layers.cmake> -DWORK=<scratch folder> -P check_layers_test.cmake

include(${CMAKE_CURRENT_LIST_DIR}/check_harness.cmake)

function(plant root relpath content)
  file(WRITE "${root}/${relpath}" "${content}")
endfunction()

# A tree whose every include points down or sideways.
function(plant_sound root)
  file(REMOVE_RECURSE "${root}")
  plant("${root}" "core/app_context.h" "#pragma once\n#include \"core/json.h\"\n")
  plant("${root}" "core/json.h" "#pragma once\n")
  plant("${root}" "models/cadre/grade.h" "#include \"core/json.h\"\n")
  plant("${root}" "services/api.cpp" "#include \"models/grade.h\"\n#include \"core/app_context.h\"\n#include \"api.moc\"\n")
  plant("${root}" "widgets/bar.cpp" "#include \"services/api.h\"\n#include <QWidget>\n")
  plant("${root}" "widgets/bar.h" "#pragma once\n")
  plant("${root}" "widgets/theme/look.h" "#pragma once\n#include \"widgets/bar.h\"\n")
  plant("${root}" "widgets/forms/field.cpp" "#include \"widgets/forms/field.h\"\n#include \"widgets/theme/look.h\"\n#include \"../bar.h\"\n")
  plant("${root}" "widgets/forms/field.h" "#pragma once\n")
  plant("${root}" "widgets/accessibility/field_accessible.h" "#pragma once\n")
  plant("${root}" "widgets/accessibility/field_accessible.cpp" "#include \"widgets/forms/field.h\"\n#include \"../theme/look.h\"\n")
  plant("${root}" "screens/login/login.cpp" "#include \"widgets/bar.h\"\n#include \"form.h\"\n#include \"screens/home.h\"\n")
  plant("${root}" "screens/login/form.h" "#pragma once\n")
  plant("${root}" "screens/fm/list.cpp" "#include \"screens/fm/row.h\"\n#include \"screens/kit.h\"\n#include \"services/fm/fm.h\"\n#include \"services/cadre/cadre.h\"\n")
  plant("${root}" "screens/fm/row.h" "#pragma once\n")
  plant("${root}" "screens/kit.h" "#pragma once\n")
  plant("${root}" "screens/cadre/home.h" "#pragma once\n")
  plant("${root}" "services/fm/fm.h" "#pragma once\n#include \"services/documents/pdf/page.h\"\n#include \"services/office/zip.h\"\n")
  plant("${root}" "services/cadre/cadre.h" "#pragma once\n")
  plant("${root}" "services/documents/pdf/page.h" "#pragma once\n")
  plant("${root}" "services/office/zip.h" "#pragma once\n")
  plant("${root}" "app_window.cpp" "#include \"app_window.h\"\n#include \"screens/login/login.h\"\n")
  plant("${root}" "app_window.h" "#pragma once\n")
endfunction()


function(expect_refused name relpath content expected)
  set(root "${WORK}/${name}")
  plant_sound("${root}")
  plant("${root}" "${relpath}" "${content}")
  run_checker("${root}")
  judge_refusal("${name}" "${expected}")
endfunction()

# The program's own tree passes.
if(DEFINED SOURCE)
  expect_passes("the program's tree" "${SOURCE}")
endif()

# The sound tree passes.
plant_sound("${WORK}/sound")
expect_passes("sound tree" "${WORK}/sound")

expect_refused(qt_network_access "services/api.cpp" "#include \"core/app_context.h\"\n#include <QNetworkAccessManager>\n"
  "services/api.cpp includes #include <QNetworkAccessManager>")
expect_refused(qt_multipart "core/upload.cpp" "#include <QHttpMultiPart>\n"
  "core/upload.cpp includes #include <QHttpMultiPart>")
expect_refused(core_to_screens "core/route_table.cpp" "#include \"screens/login/login.h\"\n"
  "core/route_table.cpp (core) includes \"screens/login/login.h\" (screens)")
expect_refused(core_to_services "core/app_context.cpp" "#include \"core/app_context.h\"\n#include \"services/api.h\"\n"
  "core/app_context.cpp (core) includes \"services/api.h\" (services)")
expect_refused(models_to_services "models/grade.cpp" "#include \"services/api.h\"\n"
  "models/grade.cpp (models) includes \"services/api.h\" (services)")
expect_refused(services_to_widgets "services/api.h" "#include \"widgets/bar.h\"\n"
  "services/api.h (services) includes \"widgets/bar.h\" (widgets)")
expect_refused(widgets_to_screens "widgets/bar.h" "#include \"screens/login/form.h\"\n"
  "widgets/bar.h (widgets) includes \"screens/login/form.h\" (screens)")
expect_refused(screens_to_shell "screens/login/login.h" "#include \"app_window.h\"\n"
  "screens/login/login.h (screens) includes \"app_window.h\" (shell)")
expect_refused(relative_to_shell "widgets/bar.h" "#include \"../app_window.h\"\n"
  "widgets/bar.h (widgets) includes \"../app_window.h\" (shell)")
expect_refused(screen_to_transport "screens/login/login.cpp" "#include \"core/api_service.h\"\n"
  "screens/login/login.cpp (screens) includes \"core/api_service.h\" (feature actions go through a service)")
expect_refused(area_to_area "screens/fm/list.h" "#include \"screens/cadre/home.h\"\n"
  "screens/fm/list.h (screens/fm) includes \"screens/cadre/home.h\" (another area: screens/cadre)")
expect_refused(service_area_to_area "services/cadre/cadre.cpp" "#include \"services/fm/fm.h\"\n"
  "services/cadre/cadre.cpp (services/cadre) includes \"services/fm/fm.h\" (another area: services/fm)")
expect_refused(relative_to_area "screens/fm/list.h" "#include \"../cadre/home.h\"\n"
  "screens/fm/list.h (screens/fm) includes \"../cadre/home.h\" (another area: screens/cadre)")
expect_refused(widget_to_area_service "widgets/mesaj.cpp" "#include \"services/fm/fm.h\"\n"
  "widgets/mesaj.cpp (widgets) includes \"services/fm/fm.h\" (an area: services/fm; pass the call in)")
expect_refused(core_to_area_model "core/reading.cpp" "#include \"models/cadre/grade.h\"\n"
  "core/reading.cpp (core) includes \"models/cadre/grade.h\" (an area: models/cadre; pass the call in)")
expect_refused(namespace_of_area "screens/fm/list.cpp" "namespace zentrix {\nvoid f();\n}\n"
  "screens/fm/list.cpp (screens/fm) opens no namespace zentrix::fm")
expect_refused(namespace_of_service_area "services/cadre/cadre.h" "namespace zentrix {\nclass X;\n}\nnamespace zentrix::fm {\n}\n"
  "services/cadre/cadre.h (services/cadre) opens no namespace zentrix::cadre")

expect_refused(widget_group_up "widgets/theme/look.cpp" "#include \"widgets/forms/field.h\"\n"
  "widgets/theme/look.cpp (widgets: theme) includes \"widgets/forms/field.h\" (widgets: forms, a group above)")
expect_refused(widget_group_up_relative "widgets/forms/field.h" "#pragma once\n#include \"../accessibility/field_accessible.h\"\n"
  "widgets/forms/field.h (widgets: forms) includes \"../accessibility/field_accessible.h\" (widgets: accessibility, a group above)")
expect_refused(widget_basics_up "widgets/bar.h" "#include \"widgets/theme/look.h\"\n"
  "widgets/bar.h (widgets: basics) includes \"widgets/theme/look.h\" (widgets: theme, a group above)")
expect_refused(widget_no_group "widgets/misc/odd.cpp" "#include \"widgets/bar.h\"\n"
  "widgets/misc/odd.cpp (widgets) lies in widgets/misc, no group of the widgets")

finish_checks("layer check")
