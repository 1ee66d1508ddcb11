#pragma once
// "Pesquisa em endereço": the addresses found so far; "Ok" (Enter or a
// double click) takes the current row, "Cancelar" (Esc) none.

#include "remote/lista_enderecos.h"
#include "ui/keyboard_dialog.h"

#include <optional>

class QTableWidget;

namespace kv::remote {

class Tfrmbuscacep : public app::KeyboardDialog {
    Q_OBJECT
public:
    // Positioned on row `atual` when the list has it.
    Tfrmbuscacep(const ListaEnderecos& lista, int atual, QWidget* parent = nullptr);

    // The row taken; nothing after "Cancelar" (the caller reads no CEP).
    std::optional<LinhaEndereco> escolhido() const;

    static std::optional<LinhaEndereco> escolher(QWidget* parent, const ListaEnderecos& lista, int atual);

private:
    const ListaEnderecos& lista_;
    QTableWidget* dbgridcep;
};

} // namespace kv::remote
