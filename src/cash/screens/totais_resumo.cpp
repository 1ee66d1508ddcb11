/*
 * Fills a form layout of seven right-aligned labels from a ResumoTurno. The labels are children of
 * the given widget, but the layout starts unparented, so the caller must add it to a layout.
 * mostrar writes the shift number and opening date and time only when the shift was found, and
 * always writes the five totals as money.
 */
#include "cash/screens/totais_resumo.h"

#include "cash/screens/grades_resumo.h"
#include "ui/date_field.h"

#include <QFormLayout>
#include <QLabel>

namespace kv::cash {

TotaisResumo::TotaisResumo(QWidget* parent)
    : layout_(new QFormLayout), lbturno(rotulo_valor("lbturno", parent)), lbaberto(rotulo_valor("lbaberto", parent)),
      lbentradas(rotulo_valor("lbentradas", parent)), lbsaidas(rotulo_valor("lbsaidas", parent)),
      lbsaldo(rotulo_valor("lbsaldo", parent)), lbvoridu(rotulo_valor("lbvoridu", parent)),
      lboutras(rotulo_valor("lboutras", parent))
{
    layout_->addRow(QStringLiteral("Turno Nr."), lbturno);
    layout_->addRow(QStringLiteral("Aberto em"), lbaberto);
    layout_->addRow(QStringLiteral("Entradas R$"), lbentradas);
    layout_->addRow(QStringLiteral("Saídas R$"), lbsaidas);
    layout_->addRow(QStringLiteral("Saldo R$"), lbsaldo);
    layout_->addRow(QStringLiteral("Voridu R$"), lbvoridu);
    layout_->addRow(QStringLiteral("Outras operações R$"), lboutras);
}

void TotaisResumo::mostrar(const ResumoTurno& resumo)
{
    // When encontrado is false, the number and opening fields are cleared, so values from an
    // earlier shift do not remain on screen.
    lbturno->setText(resumo.encontrado ? QString::number(resumo.numero) : QString());
    lbaberto->setText(resumo.encontrado ? app::date_text(resumo.dti) + QLatin1Char(' ') + documents::hora_impressa(resumo.hi)
                                        : QString());
    lbentradas->setText(documents::dinheiro(resumo.totais.entradas));
    lbsaidas->setText(documents::dinheiro(resumo.totais.saidas));
    lbsaldo->setText(documents::dinheiro(resumo.totais.saldo));
    lbvoridu->setText(documents::dinheiro(resumo.totais.voridu));
    lboutras->setText(documents::dinheiro(resumo.totais.outras));
}

} // namespace kv::cash
