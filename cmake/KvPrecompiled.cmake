# Precompiled headers shared across targets. Qt's and GoogleTest's headers are
# most of every file's compile time; each set below is compiled once and
# reused (REUSE_FROM) by every target of its kind, which kv_library and
# kv_test_suite choose (kv_use_precompiled_headers in KvTargets.cmake).

set(kv_pch_std <algorithm> <array> <functional> <map> <memory> <optional> <stdexcept> <string> <vector>)
set(kv_pch_core <QByteArray> <QDate> <QDateTime> <QDir> <QFile> <QFileInfo> <QList> <QRegularExpression>
    <QString> <QStringList> <QTime> <QVariant>)
set(kv_pch_widgets <QApplication> <QHeaderView> <QHBoxLayout> <QFormLayout> <QKeyEvent> <QLabel> <QLineEdit>
    <QPushButton> <QTableView> <QTableWidget> <QVBoxLayout>)

# Libraries without widgets: Qt Core and the standard library.
add_library(kv_pch STATIC cmake/pch_anchor.cpp)
target_link_libraries(kv_pch PRIVATE Qt6::Core)
target_precompile_headers(kv_pch PRIVATE ${kv_pch_std} ${kv_pch_core})

# Screens and the window library.
add_library(kv_pch_widgets STATIC cmake/pch_anchor.cpp)
target_link_libraries(kv_pch_widgets PRIVATE Qt6::Widgets Qt6::Sql)
target_precompile_headers(kv_pch_widgets PRIVATE ${kv_pch_std} ${kv_pch_core} ${kv_pch_widgets})

# Test programs: the screens' set and GoogleTest.
add_library(kv_pch_tests STATIC cmake/pch_anchor.cpp)
target_link_libraries(kv_pch_tests PRIVATE Qt6::Widgets Qt6::Sql GTest::gtest)
target_precompile_headers(kv_pch_tests PRIVATE ${kv_pch_std} ${kv_pch_core} ${kv_pch_widgets} <gtest/gtest.h>)
