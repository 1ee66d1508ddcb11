#include "app/princ/linha_de_item.h"

#include "core/numbers.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QToolButton>

namespace kv::app {

namespace {

QString dec2(double valor)
{
    return core::format_number(valor, core::NumberRule::Dec2);
}

QString dec3(double valor)
{
    return core::format_number(valor, core::NumberRule::Dec3);
}

void focar(QLineEdit* campo)
{
    campo->setFocus();
    campo->selectAll();
}

bool eh_sufixo(QChar c)
{
    return c == u'*' || c == u'-' || c == u'=' || c == u'/' || c == u'+';
}

} // namespace

LinhaDeItem::LinhaDeItem(CamposItem campos, sale::VendaEmCurso& venda, sale::EntradaDeItem& entrada,
                         const sale::EstadoVenda& estado, JanelasDaVenda& janelas, platform::Alerts& alerts,
                         const ConfiguracaoTela& config, QObject* parent)
    : QObject(parent), c_(campos), venda_(venda), entrada_(entrada), estado_(estado), janelas_(janelas),
      alerts_(alerts), config_(config)
{
    c_.edtvalor->setReadOnly(!config_.editarValor);
    // What the keys let through, and the points of the numbers the fields
    // show: a paste or a drop holding anything else (a sign, a letter, an
    // exponent) is refused whole.
    for (QLineEdit* numero : {c_.edtqtde, c_.edtvalor, c_.edtdescontop})
        numero->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9.,]*")), numero));
    c_.lbestoque->setVisible(config_.mostrarCusto);
    mostrar_serie(false);
    mostrar();
}

bool LinhaDeItem::tecla_no_codigo(QKeyEvent* evento)
{
    if (evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter)
        return true;  // Ctrl+Enter
    const QString texto = evento->text();
    if (texto.size() != 1)
        return false;
    const QChar c = texto.front();
    if (eh_sufixo(c)) {
        const std::optional<sale::Resolucao> feito = entrada_.sufixo(c, c_.edtref->text());
        if (!feito)
            return false;
        c_.edtref->clear();
        tratar(*feito);
        return true;
    }
    if (c == u',') {
        c_.edtref->insert(QStringLiteral("."));
        return true;
    }
    return c == u'\'';
}

bool LinhaDeItem::tecla_numerica(QLineEdit* campo, QKeyEvent* evento)
{
    mostrar_serie(false);
    // Shortcuts (paste, copy, undo) are the field's own, whatever text the
    // platform gives them; what they bring in passes the field's validator.
    if (evento->modifiers() & Qt::ControlModifier)
        return false;
    const QString texto = evento->text();
    if (texto.size() != 1 || !texto.front().isPrint())
        return false;
    const QChar c = texto.front();
    if ((c >= u'0' && c <= u'9') || c == u',')
        return false;
    if (c == u'.')
        campo->insert(QStringLiteral(","));
    return true;
}

void LinhaDeItem::resolver()
{
    tratar(entrada_.resolve(c_.edtref->text(), estado_.codigo_cliente()));
}

void LinhaDeItem::tratar(const sale::Resolucao& r)
{
    sale::ItemVenda& item = venda_.item();
    switch (r.acao) {
    case sale::Acao::Nada:
        mostrar();
        c_.edtref->setFocus();
        return;
    case sale::Acao::ItemPreenchido:
        venda_.previa(false);
        mostrar();
        if (r.cliente)
            emit cliente_identificado(r.cliente->codigo);
        focar(r.focoNoDesconto && c_.edtdescontop->isVisibleTo(c_.edtdescontop->parentWidget()) ? c_.edtdescontop
                                                                                               : c_.edtqtde);
        return;
    case sale::Acao::GravarItem:
        if (consultaPreco_ && !janelas_.consulta_preco(item)) {
            limpar();
            return;
        }
        gravar();
        return;
    case sale::Acao::AbrirBusca:
        if (const auto produto = janelas_.busca_produto(r.filtro, item.codigo))
            tratar(entrada_.escolhido(*produto, true));
        else
            tratar({});
        return;
    case sale::Acao::AbrirSimilares:
        if (const auto produto = janelas_.similares(r.similar, item.codigo))
            tratar(entrada_.escolhido(*produto, false));
        else
            tratar({});
        return;
    case sale::Acao::ClienteDaVenda:
        emit cliente_identificado(r.cliente->codigo);
        tratar({});
        return;
    case sale::Acao::PreVenda:
        tratar({});
        emit pre_venda_lida(r.preVenda, r.salvarPreVenda);
        return;
    }
}

void LinhaDeItem::ler()
{
    sale::ItemVenda& item = venda_.item();
    item.qtde = core::valor_texto(c_.edtqtde->text());
    item.valor = core::valor_texto(c_.edtvalor->text());
    item.descontop = core::valor_texto(c_.edtdescontop->text());
}

void LinhaDeItem::gravar()
{
    const sale::ItemVenda& item = venda_.item();
    // Enter on a line with nothing in it stores no empty line.
    if (item.codigo == 0 && item.descricao.isEmpty()) {
        limpar();
        return;
    }
    if (!venda_.grava_item()) {
        mostrar();
        focar(c_.edtvalor);
        return;
    }
    emit linha_gravada();
    limpar();
}

void LinhaDeItem::avancar(QWidget* campo)
{
    if (campo == c_.edtserie) {
        venda_.item().serie = c_.edtserie->text();
        venda_.item().serieVisivel = true;
        focar(c_.edtqtde);
    } else if (campo == c_.edtdescricao) {
        confirmar_descricao();
        focar(c_.edtqtde);
    } else if (campo == c_.edtqtde) {
        saindo(campo);
        focar(c_.edtvalor);
    } else if (campo == c_.edtvalor && c_.edtdescontop->isVisibleTo(c_.edtdescontop->parentWidget())) {
        saindo(campo);
        focar(c_.edtdescontop);
    } else if (campo == c_.edtvalor || campo == c_.edtdescontop || campo == c_.edtsubtotal) {
        ler();
        gravar();
    } else {
        c_.edtref->setFocus();
    }
}

QList<QLineEdit*> LinhaDeItem::ordem() const
{
    QList<QLineEdit*> campos{c_.edtserie->isVisibleTo(c_.edtserie->parentWidget()) ? c_.edtserie : c_.edtref};
    if (!c_.edtdescricao->isReadOnly())
        campos << c_.edtdescricao;
    campos << c_.edtqtde << c_.edtvalor;
    if (c_.edtdescontop->isVisibleTo(c_.edtdescontop->parentWidget()))
        campos << c_.edtdescontop;
    return campos;
}

void LinhaDeItem::vizinho(QWidget* campo, int passo)
{
    const QList<QLineEdit*> campos = ordem();
    const int atual = campos.indexOf(qobject_cast<QLineEdit*>(campo));
    if (atual < 0) {
        c_.edtref->setFocus();
        return;
    }
    focar(campos[qBound(0, atual + passo, int(campos.size()) - 1)]);
}

void LinhaDeItem::saindo(QWidget* campo)
{
    if (campo == c_.edtqtde || campo == c_.edtvalor || campo == c_.edtdescontop) {
        ler();
        venda_.previa(false);
        mostrar_valores();
    } else if (campo == c_.edtdescricao && !c_.edtdescricao->isReadOnly()) {
        confirmar_descricao();
        venda_.previa(true);
        mostrar_valores();
    } else if (campo == c_.edtref && venda_.item().codigo > 0) {
        venda_.previa(true);
        mostrar_valores();
    }
}

void LinhaDeItem::entrando(QWidget* campo)
{
    // In quick mode everything is typed in the code field, except the goods
    // coming back in a return and a description being rewritten.
    if (!config_.modo_rapido() || estado_.Venda_Produto_Devolucao)
        return;
    const bool campoDoItem = campo == c_.edtun || campo == c_.edtqtde || campo == c_.edtvalor
                             || campo == c_.edtdescontop || campo == c_.edtsubtotal
                             || (campo == c_.edtdescricao && c_.edtdescricao->isReadOnly());
    if (campoDoItem)
        c_.edtref->setFocus();
}

void LinhaDeItem::limpar()
{
    venda_.novoprod();
    mostrar_serie(false);
    set_consulta_preco(false);
    mostrar();
    c_.edtref->setFocus();
}

void LinhaDeItem::editar(qint64 linha)
{
    if (!venda_.produto(linha))
        return;
    mostrar();
    focar(c_.edtqtde);
}

void LinhaDeItem::alterar_descricao()
{
    if (!entrada_.altera_descricao())
        return;
    c_.edtdescricao->setReadOnly(false);
    focar(c_.edtdescricao);
}

void LinhaDeItem::confirmar_descricao()
{
    if (c_.edtdescricao->isReadOnly())
        return;
    c_.edtdescricao->setReadOnly(true);
    entrada_.confirma_descricao(c_.edtdescricao->text());
    c_.edtdescricao->setText(venda_.item().descricao);
}

void LinhaDeItem::editar_serie()
{
    if (venda_.item().descricao.isEmpty())
        return;
    mostrar_serie(true);
    c_.edtserie->setText(venda_.item().serie);
    focar(c_.edtserie);
}

void LinhaDeItem::mostrar_serie(bool visivel)
{
    c_.edtserie->setVisible(visivel);
    c_.edtref->setVisible(!visivel);
    c_.lbproduto->setText(visivel ? kRotuloSerie : kRotuloProduto);
}

void LinhaDeItem::set_consulta_preco(bool ligado)
{
    consultaPreco_ = ligado;
    c_.lbdescricao->setText(ligado ? kRotuloConsultaPreco : kRotuloDescricao);
    c_.lbdescricao->setStyleSheet(ligado ? QStringLiteral("color: red") : QString());
}

void LinhaDeItem::mostrar()
{
    const sale::ItemVenda& item = venda_.item();
    c_.edtref->setText(item.ref);
    c_.edtdescricao->setReadOnly(true);
    c_.edtdescricao->setText(item.descricao);
    c_.edtun->setText(item.un);
    c_.btaltdescricao->setEnabled(item.codigo > 0);
    c_.lbestoque->setText(dec3(item.estoque));
    mostrar_valores();
}

void LinhaDeItem::mostrar_valores()
{
    const sale::ItemVenda& item = venda_.item();
    c_.edtqtde->setText(dec3(item.qtde));
    c_.edtvalor->setText(dec3(item.valor));
    c_.edtdescontop->setText(dec2(item.descontop));
    c_.edtsubtotal->setText(dec2(item.total));
    // Quick mode shows the discount only once one was typed.
    const bool desconto = !config_.modo_rapido() || item.descontop > 0;
    c_.edtdescontop->setVisible(desconto);
    c_.lbdescontop->setVisible(desconto);
    c_.lbqtdetotal->setText(venda_.rotulo_qtde());
}

} // namespace kv::app
