/*
 * Builds the bold, centred, word-wrapped label of a given point size that the card screen uses for
 * its panels.
 */
#include "payments/screens/paineis_tef.h"

#include <QLabel>

namespace kv::payments {

QLabel* painel_tef(const char* nome, int pontos, QWidget* pai)
{
    auto* label = new QLabel(pai);
    label->setObjectName(QLatin1String(nome));
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    QFont fonte = label->font();
    fonte.setPointSize(pontos);
    fonte.setBold(true);
    label->setFont(fonte);
    return label;
}

} // namespace kv::payments
