#pragma once

#include "ui/frmalerta.h"

class QPlainTextEdit;

namespace kv::app {

// Tfrmalerta with a multi-line detail below the two lines (engine messages,
// the tax authority's answers), read-only and scrollable; same keys, same result.
class Tfrmalerta2 : public Tfrmalerta {
    Q_OBJECT
public:
    explicit Tfrmalerta2(QWidget* parent = nullptr);

    void set_detalhe(const QString& detalhe);

private:
    QPlainTextEdit* memodetalhe;
};

} // namespace kv::app
