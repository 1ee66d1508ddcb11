/*
 * Opens the employee search and the date selection dialogs modally, built from what the context
 * carries, and returns what the operator chose.
 */
#include "closing/screens/contexto_dados.h"

#include "ui/frmbuscafunc.h"
#include "ui/date_field.h"
#include "ui/frmselecionadata.h"

namespace kv::closing {

std::optional<data::Funcionario> escolher_funcionario(QWidget* parent, ContextoDados& ctx, int atual)
{
    app::Tfrmbuscafunc janela(data::OperatorDirectory(ctx.shared).por_nome(), atual, ctx.alerts, parent);
    janela.exec();
    // Returns whatever the dialog reports as chosen; the `exec` result is not checked here.
    return janela.escolhido();
}

std::optional<QDate> escolher_data(QWidget* parent, ContextoDados& ctx, const QString& titulo, const QDate& proposta)
{
    app::Tfrmselecionadata janela(app::date_text(proposta), ctx.clock, parent);
    janela.setWindowTitle(titulo);
    if (janela.exec() != QDialog::Accepted)
        return std::nullopt;
    // Text that does not parse to a valid date counts as no choice, the same as going back.
    const QDate data = app::date_from_text(janela.texto());
    if (!data.isValid())
        return std::nullopt;
    return data;
}

} // namespace kv::closing
