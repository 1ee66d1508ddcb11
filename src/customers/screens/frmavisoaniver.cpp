/*
 * Shows a birthday notice as a modal window. The constructor stacks four centred, bold,
 * word-wrapped labels made by one helper above the key-button row: the headline at 16 points, then
 * the code, the name and the birth-date text at 12. `mostrar` builds the window on the stack and
 * returns once it closes.
 */
#include "customers/screens/frmavisoaniver.h"

#include <QLabel>
#include <QVBoxLayout>

namespace kv::customers {

namespace {

// The label belongs to `parent`, so it is deleted with the window. Its font is a copy of the
// label's own, with only the size and weight changed.
QLabel* rotulo(const QString& texto, const char* name, int pontos, QWidget* parent)
{
    auto* label = new QLabel(texto, parent);
    label->setObjectName(QLatin1String(name));
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    QFont font = label->font();
    font.setPointSize(pontos);
    font.setBold(true);
    label->setFont(font);
    return label;
}

} // namespace

Tfrmavisoaniver::Tfrmavisoaniver(const AvisoAniversario& aviso, QWidget* parent) : KeyboardDialog(parent)
{
    setObjectName(QStringLiteral("frmavisoaniver"));
    setWindowTitle(QStringLiteral("Atenção Aniversário Próximo"));
    setMinimumWidth(480);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(rotulo(aviso.titulo, "lbtitulo", 16, this));
    layout->addWidget(rotulo(QString::number(aviso.codigo), "lbcodigo", 12, this));
    layout->addWidget(rotulo(aviso.nome, "lbnome", 12, this));
    layout->addWidget(rotulo(texto_data_nascimento(aviso.dtnascim), "lbnascimento", 12, this));
    const KeyButtons botoes = make_key_buttons(QStringLiteral("ENTER - OK"));
    layout->addLayout(botoes.row);
}

void Tfrmavisoaniver::mostrar(QWidget* parent, const AvisoAniversario& aviso)
{
    Tfrmavisoaniver janela(aviso, parent);
    janela.exec();
}

} // namespace kv::customers
