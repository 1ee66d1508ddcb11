#pragma once
// "Seleção de pasta": a folder of this machine chosen in a directory tree.

#include "ui/keyboard_dialog.h"

#include <QString>

class QFileSystemModel;
class QTreeView;

namespace kv::fiscal {

class Tfrmbuscapasta : public app::KeyboardDialog {
    Q_OBJECT
public:
    // Opened on `inicial`, or on the current directory when it is empty.
    explicit Tfrmbuscapasta(const QString& inicial = {}, QWidget* parent = nullptr);

    // The folder chosen with "&OK"; empty after "ESC - Cancelar".
    static QString escolher(QWidget* parent, const QString& inicial = {});

    QString selecionada() const;

private:
    QFileSystemModel* modelo_;
    QTreeView* arvore_;
};

}  // namespace kv::fiscal
