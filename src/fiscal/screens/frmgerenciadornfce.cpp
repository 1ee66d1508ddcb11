#include "fiscal/screens/frmgerenciadornfce.h"

#include "fiscal/screens/exportacao_grade.h"

#include "core/numbers.h"
#include "customers/screens/frmbuscacli.h"
#include "fiscal/emissao/cancelamento_nfce.h"
#include "fiscal/emissao/consulta_nfce.h"
#include "fiscal/emissao/inutilizacao_nfce.h"
#include "fiscal/emissao/manutencao_nfce.h"
#include "fiscal/emissao/pacote_contabilidade.h"
#include "fiscal/emissao/pendencias_nfce.h"
#include "fiscal/emissao/registro_nfce4.h"
#include "fiscal/screens/frmanular.h"
#include "fiscal/screens/frmaviso.h"
#include "fiscal/screens/frmbuscapasta.h"
#include "fiscal/screens/grades_nfce.h"
#include "ui/date_field.h"
#include "ui/funcao_indisponivel.h"
#include "ui/grade_leitura.h"
#include "ui/grid_layout_file.h"
#include "ui/guarda_erro_banco.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTableWidget>
#include <QVBoxLayout>

namespace kv::fiscal {
namespace {

const QString kTitulo = QStringLiteral("Gerenciamento de NFCe ");

QStringList campos_nfce()
{
    QStringList campos;
    for (const ColunaNfce& c : colunas_nfce())
        campos << c.campo;
    return campos;
}

QStringList titulos_nfce()
{
    QStringList titulos;
    for (const ColunaNfce& c : colunas_nfce())
        titulos << c.titulo;
    return titulos;
}

bool gravar_arquivo(const QString& arquivo, const QByteArray& conteudo)
{
    QSaveFile f(arquivo);
    return f.open(QIODevice::WriteOnly) && f.write(conteudo) == conteudo.size() && f.commit();
}

QString motivo(const TRetorno_NFe_Sefaz& r)
{
    return r.xMotivo + QStringLiteral(" Cod.") + QString::number(r.cStat);
}

}  // namespace

Tfrmgerenciadornfce::Tfrmgerenciadornfce(ContextoGerenciadorNfce ctx, QWidget* parent)
    : QDialog(parent), ctx_(std::move(ctx))
{
    setWindowTitle(kTitulo);
    setModal(true);
    ctx_.nfce.progresso = [this](const QString& texto) { titulo(texto); };

    gridnfce = grade_nfce("gridnfce", titulos_nfce(), this);
    app::carregar_layout_grid(*gridnfce->horizontalHeader(), campos_nfce(),
                              QDir(ctx_.pastaTrabalho).filePath(QStringLiteral("gridnfce.cnf")));
    griditens = grade_nfce("griditens",
                           {QStringLiteral("Código"), QStringLiteral("Referência"), QStringLiteral("Descrição"),
                            QStringLiteral("UN"), QStringLiteral("Qtde"), QStringLiteral("Valor R$"),
                            QStringLiteral("Desconto R$"), QStringLiteral("Líquido Unit."), QStringLiteral("Total R$")},
                           this);
    gridhistorico = grade_nfce("gridhistorico",
                               {QStringLiteral("Data"), QStringLiteral("Hora"), QStringLiteral("cStat"),
                                QStringLiteral("Motivo"), QStringLiteral("Operação"), QStringLiteral("Protocolo")},
                               this);
    gridformas = grade_nfce("gridformas", {QStringLiteral("Forma"), QStringLiteral("Valor R$")}, this);
    for (QTableWidget* g : {gridnfce, griditens, gridhistorico, gridformas})
        g->installEventFilter(this);
    connect(gridnfce, &QTableWidget::currentCellChanged, this, [this] { protegido([this] { mostrar_detalhes(); }); });

    lbtotal = new QLabel(this);
    lbtotal->setObjectName(QStringLiteral("lbtotal"));

    auto* detalhes = new QHBoxLayout;
    detalhes->addWidget(griditens, 3);
    detalhes->addWidget(gridhistorico, 2);
    auto* resumo = new QVBoxLayout;
    resumo->addWidget(new QLabel(QStringLiteral("Valor dos produtos R$"), this));
    resumo->addWidget(lbtotal);
    resumo->addWidget(gridformas);
    detalhes->addLayout(resumo, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(criar_filtros());
    layout->addWidget(gridnfce, 3);
    layout->addLayout(detalhes, 2);
    layout->addWidget(criar_botoes());

    const auto [inicio, fim] = mes_de(ctx_.nfce.relogio.today());
    edtdtinicial->setText(app::date_text(inicio));
    edtdtfinal->setText(app::date_text(fim));
    protegido([this] { btaplicarClick(); });
    gridnfce->setFocus();
}

Tfrmgerenciadornfce::~Tfrmgerenciadornfce()
{
    app::salvar_layout_grid(*gridnfce->horizontalHeader(), campos_nfce(),
                            QDir(ctx_.pastaTrabalho).filePath(QStringLiteral("gridnfce.cnf")));
}

QWidget* Tfrmgerenciadornfce::criar_filtros()
{
    auto* painel = new QWidget(this);
    edtdtinicial = app::make_date_field("edtdtinicial", painel);
    edtdtfinal = app::make_date_field("edtdtfinal", painel);
    edtcliente = new QLineEdit(painel);
    edtcliente->setObjectName(QStringLiteral("edtcliente"));
    edtcliente->setReadOnly(true);
    edtnome = new QLineEdit(painel);
    edtnome->setObjectName(QStringLiteral("edtnome"));
    cbsituacao = new QComboBox(painel);
    cbsituacao->setObjectName(QStringLiteral("cbsituacao"));
    cbsituacao->addItems({QStringLiteral("Canceladas"), QStringLiteral("Enviadas"), QStringLiteral("Não enviadas"),
                          QStringLiteral("Todas")});
    cbsituacao->setCurrentIndex(int(SituacaoFiltro::Todas));
    cbordem = new QComboBox(painel);
    cbordem->setObjectName(QStringLiteral("cbordem"));
    cbordem->addItems({QStringLiteral("Seq.natural"), QStringLiteral("Número"), QStringLiteral("Dt.Emissão")});
    cbordem->setCurrentIndex(int(OrdemNfce::DtEmissao));
    auto* btcliente = new QPushButton(QStringLiteral("..."), painel);
    btcliente->setObjectName(QStringLiteral("btcliente"));
    btcliente->setAutoDefault(false);
    connect(btcliente, &QPushButton::clicked, this, [this] { protegido([this] { buscar_cliente(); }); });
    auto* btaplicar = new QPushButton(QStringLiteral("&Aplicar"), painel);
    btaplicar->setObjectName(QStringLiteral("btaplicar"));
    btaplicar->setAutoDefault(false);
    connect(btaplicar, &QPushButton::clicked, this, [this] { protegido([this] { btaplicarClick(); }); });

    filtros_ = {edtdtinicial, edtdtfinal, edtnome, cbsituacao, cbordem};
    for (QWidget* w : filtros_)
        w->installEventFilter(this);

    auto* g = new QGridLayout(painel);
    const QStringList rotulos{QStringLiteral("Data inicial"), QStringLiteral("Data final"), QStringLiteral("Cliente"),
                              QString(), QStringLiteral("Nome"), QStringLiteral("Situação"), QStringLiteral("Ordem")};
    const QList<QWidget*> campos{edtdtinicial, edtdtfinal, edtcliente, btcliente, edtnome, cbsituacao, cbordem};
    for (int i = 0; i < campos.size(); ++i) {
        g->addWidget(new QLabel(rotulos[i], painel), 0, i);
        g->addWidget(campos[i], 1, i);
    }
    g->addWidget(btaplicar, 1, int(campos.size()));
    return painel;
}

QPushButton* Tfrmgerenciadornfce::botao(const QString& texto, const char* nome, void (Tfrmgerenciadornfce::*acao)())
{
    auto* b = new QPushButton(texto, this);
    b->setObjectName(QLatin1String(nome));
    b->setFocusPolicy(Qt::NoFocus);
    b->setAutoDefault(false);
    connect(b, &QPushButton::clicked, this, [this, acao] { protegido([this, acao] { (this->*acao)(); }); });
    return b;
}

QWidget* Tfrmgerenciadornfce::criar_botoes()
{
    auto* painel = new QWidget(this);
    auto* g = new QGridLayout(painel);
    const QList<QPushButton*> botoes{
        botao(QStringLiteral("F2 - Consultar"), "btconsultar", &Tfrmgerenciadornfce::btconsultarClick),
        botao(QStringLiteral("F5 - DANFCe"), "btdanfce", &Tfrmgerenciadornfce::btdanfceClick),
        botao(QStringLiteral("F6 - Cancelar"), "btcancelar", &Tfrmgerenciadornfce::btcancelarClick),
        botao(QStringLiteral("F8 - Exportar XML"), "btexportarxml", &Tfrmgerenciadornfce::btexportarxmlClick),
        botao(QStringLiteral("F9 - Exportar arquivos"), "btexportararquivos", &Tfrmgerenciadornfce::btexportararquivosClick),
        botao(QStringLiteral("Processar a pendência"), "btprocessarpendencia", &Tfrmgerenciadornfce::btprocessarpendenciaClick),
        botao(QStringLiteral("Processar pendências"), "btprocessarpendencias", &Tfrmgerenciadornfce::btprocessarpendenciasClick),
        botao(QStringLiteral("Consulta NFCe s/Prot."), "btconsultasemprotocolo", &Tfrmgerenciadornfce::btconsultasemprotocoloClick),
        botao(QStringLiteral("Consultar tudo"), "btconsultartudo", &Tfrmgerenciadornfce::btconsultartudoClick),
        botao(QStringLiteral("Inutilizar numeração"), "btinutilizar", &Tfrmgerenciadornfce::btinutilizarClick),
        botao(QStringLiteral("Apagar NFCe"), "btapagar", &Tfrmgerenciadornfce::btapagarClick),
        botao(QStringLiteral("Arquivar/Desarquivar"), "btarquivar", &Tfrmgerenciadornfce::btarquivarClick),
        botao(QStringLiteral("Email para Destinatário"), "btemail", &Tfrmgerenciadornfce::btemailClick),
        botao(QStringLiteral("Exportar p/CSV (Excel)"), "btexportarcsv", &Tfrmgerenciadornfce::btexportarcsvClick),
        botao(QStringLiteral("Enviar XML p/Contab."), "btcontabilidade", &Tfrmgerenciadornfce::btcontabilidadeClick),
    };
    botoes[10]->setToolTip(QStringLiteral("Apagar a NFCe selecionada se esta não foi transmitida nem inutilizada"));
    auto* btvoltar = new QPushButton(QStringLiteral("ESC - Voltar"), painel);
    btvoltar->setObjectName(QStringLiteral("btvoltar"));
    btvoltar->setFocusPolicy(Qt::NoFocus);
    btvoltar->setAutoDefault(false);
    connect(btvoltar, &QPushButton::clicked, this, &QDialog::reject);
    for (int i = 0; i < botoes.size(); ++i)
        g->addWidget(botoes[i], i / 8, i % 8);
    g->addWidget(btvoltar, 1, 7);
    return painel;
}

void Tfrmgerenciadornfce::recusar(const QString& texto)
{
    ctx_.alertas.beep();
    ctx_.alertas.message(texto);
}

bool Tfrmgerenciadornfce::protegido(const std::function<void()>& passo)
{
    return app::guarda_erro_banco(ctx_.alertas, passo);
}

void Tfrmgerenciadornfce::titulo(const QString& texto)
{
    setWindowTitle(texto);
    QApplication::processEvents();
}

FiltroNfce Tfrmgerenciadornfce::filtro()
{
    // An invalid date becomes the current month's bound.
    const auto [inicio, fim] = mes_de(ctx_.nfce.relogio.today());
    FiltroNfce f;
    f.inicio = app::date_from_text(edtdtinicial->text());
    f.fim = app::date_from_text(edtdtfinal->text());
    if (!f.inicio.isValid())
        f.inicio = inicio;
    if (!f.fim.isValid())
        f.fim = fim;
    edtdtinicial->setText(app::date_text(f.inicio));
    edtdtfinal->setText(app::date_text(f.fim));
    f.situacao = SituacaoFiltro(cbsituacao->currentIndex());
    f.ordem = OrdemNfce(cbordem->currentIndex());
    f.nome = edtnome->text();
    return f;
}

void Tfrmgerenciadornfce::btaplicarClick()
{
    vista_ = consultar_vista_nfce(ctx_.nfce.loja, filtro());
    lbtotal->setText(core::format_number(vista_.totalProdutos, core::NumberRule::Dec2));
    mostrar_formas(gridformas, vista_.formas);
    QSignalBlocker bloqueio(gridnfce);
    app::preencher_grade(gridnfce, textos_nfce(vista_.linhas));
    for (int r = 0; r < gridnfce->rowCount(); ++r) {
        const CoresLinha cores = cores_linha_nfce(linha_nfce(vista_.linhas[std::size_t(r)]));
        for (int c = 0; c < gridnfce->columnCount(); ++c) {
            if (cores.fundo.isValid())
                gridnfce->item(r, c)->setBackground(cores.fundo);
            if (cores.texto.isValid())
                gridnfce->item(r, c)->setForeground(cores.texto);
        }
    }
    if (gridnfce->rowCount() > 0)
        gridnfce->setCurrentCell(gridnfce->rowCount() - 1, 0);
    bloqueio.unblock();
    mostrar_detalhes();
}

void Tfrmgerenciadornfce::mostrar_detalhes()
{
    const int r = gridnfce->currentRow();
    const qint64 numero = r >= 0 && r < int(vista_.linhas.size()) ? vista_.linhas[std::size_t(r)].to_int64(QStringLiteral("numero")) : -1;
    mostrar_itens(griditens, ctx_.nfce.loja.query(QStringLiteral("select * from nfce1 where numero=?"), {numero}));
    mostrar_historico(gridhistorico,
                      ctx_.nfce.loja.query(QStringLiteral("select * from nfce4 where numero=? order by data,hora"), {numero}));
}

std::optional<LinhaNfce> Tfrmgerenciadornfce::selecionada()
{
    const int r = gridnfce->currentRow();
    if (r < 0 || r >= int(vista_.linhas.size()))
        return std::nullopt;
    return ler_linha_nfce(ctx_.nfce.loja, vista_.linhas[std::size_t(r)].to_int64(QStringLiteral("numero")));
}

std::optional<XmlNfce> Tfrmgerenciadornfce::xml_selecionado(const std::optional<LinhaNfce>& linha, const QString& semXml)
{
    auto xml = linha ? carregar_xml_nfce(ctx_.nfce.pasta, *linha) : std::nullopt;
    if (!xml) {
        recusar(semXml);
    }
    return xml;
}

std::vector<LinhaNfce> Tfrmgerenciadornfce::em_vista() const
{
    std::vector<LinhaNfce> linhas;
    for (const auto& r : vista_.linhas)
        linhas.push_back(linha_nfce(r));
    return linhas;
}

void Tfrmgerenciadornfce::posicionar(qint64 numero)
{
    btaplicarClick();
    for (std::size_t r = 0; r < vista_.linhas.size(); ++r)
        if (vista_.linhas[r].to_int64(QStringLiteral("numero")) == numero)
            gridnfce->setCurrentCell(int(r), 0);
}

bool Tfrmgerenciadornfce::confirmar_cancelamento_com_venda(const LinhaNfce& linha)
{
    if (!ctx_.alertas.ask(QStringLiteral("A NFCe ") + QString::number(linha.nfce_numero)
                               + QStringLiteral(" está autorizada e a venda continua válida. Cancelar a NFCe ?!")))
        return false;
    if (ctx_.sessao.verifica_acesso(data::codigo_acesso::VendasRealizadas))
        return true;
    recusar(QStringLiteral("Usuário não autorizado para a operacao !!"));
    return false;
}

QString Tfrmgerenciadornfce::salvar_como(const QString& proposto, const QString& filtro)
{
    if (ctx_.salvar_como)
        return ctx_.salvar_como(this, proposto, filtro);
    return QFileDialog::getSaveFileName(this, QString(), proposto, filtro);
}

void Tfrmgerenciadornfce::buscar_cliente()
{
    if (!ctx_.clientes) {
        app::funcao_indisponivel(ctx_.alertas);
        return;
    }
    const auto codigo = customers::Tfrmbuscacli::escolher(this, *ctx_.clientes, edtcliente->text().toInt());
    if (!codigo)
        return;
    edtcliente->setText(QString::number(*codigo));
    edtnome->setText(ctx_.nfce.loja.scalar(QStringLiteral("select nome from cliente where codigo=?"), {*codigo}).toString());
}

void Tfrmgerenciadornfce::btconsultarClick()
{
    const auto linha = selecionada();
    if (!xml_selecionado(linha, QStringLiteral("Não existe um XML válido para realizar a consulta !")))
        return;
    ConsultaNfce consulta;
    {
        const auto aviso = Tfrmaviso::mostrar(QStringLiteral("Consultando NFC-e..."), QStringLiteral("Aguarde !!!"), this);
        consulta = consultar_nfce(ctx_.nfce, linha->numero, kObsConsulta);
    }
    posicionar(linha->numero);
    if (consulta.retorno.cStat == kSemResposta) {
        ctx_.alertas.beep();
        ctx_.alertas.message_detail(QStringLiteral("Não foi possível realizar a consulta !!"),
                                    consulta.retorno.mensagem.join(QLatin1Char('\n')));
        return;
    }
    if (consulta.situacao == SituacaoNaSefaz::Autorizada && ctx_.imprimir_danfce)
        if (const auto autorizada = ler_linha_nfce(ctx_.nfce.loja, linha->numero))
            if (const auto xmlAutorizado = carregar_xml_nfce(ctx_.nfce.pasta, *autorizada))
                ctx_.imprimir_danfce(this, *xmlAutorizado, true);
    ctx_.alertas.message(motivo(consulta.retorno));
}

void Tfrmgerenciadornfce::btdanfceClick()
{
    const auto xml = xml_selecionado(selecionada(), QStringLiteral("Não existe um XML válido para impressão !"));
    if (!xml)
        return;
    if (!ctx_.imprimir_danfce) {
        app::funcao_indisponivel(ctx_.alertas);
        return;
    }
    ctx_.imprimir_danfce(this, *xml, false);
}

void Tfrmgerenciadornfce::btcancelarClick()
{
    const auto linha = selecionada();
    if (!linha) {
        recusar(QStringLiteral("Não existe NF para cancelar !!"));
        return;
    }
    if (!ctx_.alertas.ask(linha->cancelada ? QStringLiteral("Documento fiscal já cancelado. Refazer o cancelamento ?!")
                                                : QStringLiteral("O documento fiscal será cancelado ?!")))
        return;
    if (venda_da_nfce_vigente(ctx_.nfce.loja, *linha) && !ctx_.sessao.verifica_acesso(data::codigo_acesso::VendasRealizadas)) {
        recusar(QStringLiteral("Usuário não autorizado para a operacao !!"));
        return;
    }
    const DesfechoNfce d = cancelar_nfce(ctx_.nfce, linha->numero, ctx_.motivoCancelamento);
    posicionar(linha->numero);
    if (!d.ok) {
        ctx_.alertas.beep();
        ctx_.alertas.message_detail(QStringLiteral("Nota fiscal não foi cancelada !!"),
                                    motivo(d.retorno) + QLatin1Char('\n') + d.retorno.mensagem.join(QLatin1Char('\n')));
        return;
    }
    if (!ctx_.alertas.ask(QStringLiteral("NF cancelada. ") + d.retorno.nProt + QStringLiteral(" Imprimir evento ?!")))
        return;
    const auto cancelada = ler_linha_nfce(ctx_.nfce.loja, linha->numero);
    const QString arquivo = cancelada ? cancelada->xmlCancelamento : QString();
    if (!ctx_.imprimir_evento || arquivo.isEmpty()) {
        app::funcao_indisponivel(ctx_.alertas);
        return;
    }
    ctx_.imprimir_evento(this, ctx_.nfce.pasta.ler(arquivo));
}

void Tfrmgerenciadornfce::btexportarxmlClick()
{
    const auto linha = selecionada();
    if (!linha || linha->xmlEnviado.isEmpty()) {
        recusar(QStringLiteral("O arquivo XML não está catalogado !"));
        return;
    }
    const QString proposto = QDir(ctx_.pastaTrabalho)
                                 .filePath(QStringLiteral("NFCe-%1.xml").arg(linha->nfce_numero, 6, 10, QLatin1Char('0')));
    const QString arquivo = salvar_como(proposto, QStringLiteral("Arquivos XML (*.xml)"));
    if (arquivo.trimmed().isEmpty()) {
        recusar(QStringLiteral("O nome do arquivo não foi informado !"));
        return;
    }
    if (!gravar_arquivo(arquivo, ctx_.nfce.pasta.ler(linha->xmlEnviado))) {
        recusar(QStringLiteral("Não foi possível gravar ") + arquivo);
    }
}

void Tfrmgerenciadornfce::btexportararquivosClick()
{
    const QString pasta = ctx_.escolher_pasta ? ctx_.escolher_pasta(this) : Tfrmbuscapasta::escolher(this);
    if (pasta.isEmpty())
        return;
    QStringList falhas;
    int gravados = 0;
    for (const LinhaNfce& l : em_vista()) {
        if (l.xmlEnviado.isEmpty())
            continue;
        try {
            if (gravar_arquivo(QDir(pasta).filePath(l.xmlEnviado), ctx_.nfce.pasta.ler(l.xmlEnviado))) {
                ++gravados;
                continue;
            }
        } catch (const ArquivoXmlInvalido&) {
        }
        falhas << l.xmlEnviado;
    }
    if (falhas.isEmpty()) {
        ctx_.alertas.message(QStringLiteral("%1 arquivos exportados para ").arg(gravados) + pasta);
        return;
    }
    ctx_.alertas.beep();
    ctx_.alertas.message_detail(QStringLiteral("Arquivos não exportados:"), falhas.join(QLatin1Char('\n')));
}

void Tfrmgerenciadornfce::btprocessarpendenciaClick()
{
    const auto linha = selecionada();
    if (!linha)
        return;
    if (linha->resolvida()) {
        ctx_.alertas.message(QStringLiteral("A NFCe selecionada não está sinalizada com nenhuma pendência !!"));
        return;
    }
    const TratamentoNfce t = tratar_pendencia_nfce(ctx_.nfce, linha->numero, ctx_.motivoCancelamento,
                                                   [this](const LinhaNfce& l) { return confirmar_cancelamento_com_venda(l); });
    titulo(kTitulo);
    posicionar(linha->numero);
    switch (t) {
    case TratamentoNfce::Transmitida: ctx_.alertas.message(QStringLiteral("A NFCe foi transmitida !!")); break;
    case TratamentoNfce::NaoTransmitida: ctx_.alertas.message(QStringLiteral("A NFCe não foi transmitida !!")); break;
    case TratamentoNfce::Cancelada: ctx_.alertas.message(QStringLiteral("Nota cancelada na base do SEFAZ !!")); break;
    case TratamentoNfce::Inutilizada: ctx_.alertas.message(QStringLiteral("O Número foi inutilizado !!")); break;
    case TratamentoNfce::AutorizadaComVenda:
        ctx_.alertas.message(QStringLiteral("A NFCe está autorizada e não foi cancelada !!"));
        break;
    case TratamentoNfce::SemPendencia:
    case TratamentoNfce::NaoResolvida: ctx_.alertas.message(QStringLiteral("Pendência não resolvida !!")); break;
    }
}

void Tfrmgerenciadornfce::btprocessarpendenciasClick()
{
    const QPalette antes = palette();
    QPalette amarela = antes;
    amarela.setColor(QPalette::Window, Qt::yellow);
    setPalette(amarela);
    const ResultadoPendencias r = processar_pendencias(ctx_.nfce, em_vista(), ctx_.motivoCancelamento);
    setPalette(antes);
    titulo(kTitulo);
    btaplicarClick();
    QStringList comVenda;
    for (const PendenciaTratada& p : r.linhas)
        if (p.tratamento == TratamentoNfce::AutorizadaComVenda)
            comVenda << QString::number(p.nfce_numero);
    if (!comVenda.isEmpty())
        ctx_.alertas.message_detail(QStringLiteral("NFCe autorizadas de vendas válidas não foram canceladas:"),
                                    comVenda.join(QStringLiteral(", ")));
}

void Tfrmgerenciadornfce::consultar_em_vista(bool somenteSemProtocolo, const QString& obs)
{
    // A voided number has no document to ask about.
    for (const LinhaNfce& l : em_vista())
        if (!l.inutilizada && (!somenteSemProtocolo || l.protocolo.isEmpty())) {
            titulo(QStringLiteral("Processando NFCe ") + QString::number(l.nfce_numero));
            consultar_nfce(ctx_.nfce, l.numero, obs);
        }
    titulo(kTitulo);
    btaplicarClick();
}

void Tfrmgerenciadornfce::btconsultasemprotocoloClick()
{
    consultar_em_vista(true, kObsConsultaSemProtocolo);
}

void Tfrmgerenciadornfce::btconsultartudoClick()
{
    consultar_em_vista(false, kObsConsulta);
}

void Tfrmgerenciadornfce::btinutilizarClick()
{
    if (ctx_.inutilizar_numeracao)
        ctx_.inutilizar_numeracao(this);
    else
        Tfrmanular(ctx_.alertas, [this](qint64 n) { return inutilizar_numero_avulso(ctx_.nfce, n); }, this).exec();
    btaplicarClick();
}

void Tfrmgerenciadornfce::btapagarClick()
{
    const auto linha = selecionada();
    if (!linha)
        return;
    switch (exclusao_permitida(*linha)) {
    case ExclusaoNfce::Emitida:
        recusar(QStringLiteral("A NFCe foi transmitida ou inutilizada. Não é possível excluir !"));
        return;
    case ExclusaoNfce::Contingencia:
        recusar(QStringLiteral("A NFCe foi emitida em contingência e deve ser transmitida. Não é possível excluir !"));
        return;
    case ExclusaoNfce::Permitida: break;
    }
    if (!ctx_.alertas.ask(QStringLiteral("A NFCe não transmitida será excluída ?!")))
        return;
    if (!apagar_nfce(ctx_.nfce.loja, ctx_.arquivos, *linha, ctx_.sessao.nomequem(), ctx_.computador,
                     ctx_.nfce.relogio.now())) {
        recusar(QStringLiteral("Não foi possível gravar o registro da exclusão. A NFCe não foi excluída !"));
        return;
    }
    btaplicarClick();
}

void Tfrmgerenciadornfce::btarquivarClick()
{
    const auto linha = selecionada();
    if (!linha)
        return;
    if (!arquivamento_permitido(*linha)) {
        ctx_.alertas.message(QStringLiteral("O documento foi emitido normalmente !!"));
        return;
    }
    if (!ctx_.alertas.ask(linha->arquivada
                                   ? QStringLiteral("O documento selecionado será reativado para tratamento automático ?!")
                                   : QStringLiteral("O documento selecionado será desativado para tratamento automático ?!")))
        return;
    alternar_arquivamento(ctx_.nfce.loja, *linha);
    posicionar(linha->numero);
}

void Tfrmgerenciadornfce::btemailClick()
{
    const auto linha = selecionada();
    if (!linha || linha->xmlEnviado.isEmpty()) {
        recusar(QStringLiteral("NFCe não transmitida, impossível enviar email!"));
        return;
    }
    if (!ctx_.email_destinatario) {
        app::funcao_indisponivel(ctx_.alertas);
        return;
    }
    ctx_.email_destinatario(this, *linha);
}

void Tfrmgerenciadornfce::btexportarcsvClick()
{
    QStringList titulos;
    for (int c = 0; c < gridnfce->columnCount(); ++c)
        titulos << gridnfce->horizontalHeaderItem(c)->text();
    exportar_grade_csv(this, ctx_.alertas, QStringLiteral("nfce.csv"), titulos, textos_nfce(vista_.linhas),
                       [this](QWidget*, const QString& proposto, const QString& filtro) {
                           return salvar_como(proposto, filtro);
                       });
}

void Tfrmgerenciadornfce::btcontabilidadeClick()
{
    const FiltroNfce f = filtro();
    const QDir pasta(ctx_.pastaTrabalho);
    const QString formas = pasta.filePath(QStringLiteral("formas.txt"));
    const QString zip = pasta.filePath(nome_pacote_contabilidade(ctx_.cnpj, f.inicio, f.fim));
    if (!gravar_arquivo(formas, relatorio_formas(f.inicio, f.fim, vista_.formas))) {
        recusar(QStringLiteral("Não foi possível gravar ") + formas);
        return;
    }
    titulo(QStringLiteral("Zipando arquivos..."));
    PacoteContabilidade pacote;
    try {
        pacote = gravar_pacote_contabilidade(zip, vista_.linhas, ctx_.nfce.pasta, [this](const QString& t) { titulo(t); });
    } catch (const std::runtime_error& e) {
        titulo(kTitulo);
        recusar(QString::fromUtf8(e.what()));
        return;
    }
    if (!pacote.faltando.isEmpty()) {
        ctx_.alertas.beep();
        ctx_.alertas.message_detail(QStringLiteral("XML não encontrados, fora do pacote:"), pacote.faltando.join(QLatin1Char('\n')));
    }
    titulo(QStringLiteral("Enviando email..."));
    if (ctx_.email_contabilidade)
        ctx_.email_contabilidade(this, {zip, formas}, QStringLiteral("Arquivos XML de NFCe - ") + ctx_.cnpj + QLatin1Char(' ') + ctx_.razao);
    else
        app::funcao_indisponivel(ctx_.alertas);
    titulo(kTitulo);
}

bool Tfrmgerenciadornfce::tecla_filtro(QWidget* campo, QKeyEvent* event)
{
    const int i = int(filtros_.indexOf(campo));
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Down:
        if (i + 1 < filtros_.size())
            filtros_[i + 1]->setFocus();
        else
            gridnfce->setFocus();
        return true;
    case Qt::Key_Up:
        if (i > 0)
            filtros_[i - 1]->setFocus();
        return true;
    case Qt::Key_Escape: gridnfce->setFocus(); return true;
    default: return false;
    }
}

bool Tfrmgerenciadornfce::tecla_grade(QKeyEvent* event)
{
    using Acao = void (Tfrmgerenciadornfce::*)();
    Acao acao = nullptr;
    switch (event->key()) {
    case Qt::Key_F2: acao = &Tfrmgerenciadornfce::btconsultarClick; break;
    case Qt::Key_F5: acao = &Tfrmgerenciadornfce::btdanfceClick; break;
    case Qt::Key_F6: acao = &Tfrmgerenciadornfce::btcancelarClick; break;
    case Qt::Key_F8: acao = &Tfrmgerenciadornfce::btexportarxmlClick; break;
    case Qt::Key_F9: acao = &Tfrmgerenciadornfce::btexportararquivosClick; break;
    case Qt::Key_Escape: reject(); return true;
    default: return false;
    }
    protegido([this, acao] { (this->*acao)(); });
    return true;
}

bool Tfrmgerenciadornfce::eventFilter(QObject* watched, QEvent* event)
{
    auto* widget = qobject_cast<QWidget*>(watched);
    if (event->type() == QEvent::KeyPress) {
        auto* tecla = static_cast<QKeyEvent*>(event);
        if (filtros_.contains(widget))
            return tecla_filtro(widget, tecla);
        if (qobject_cast<QTableWidget*>(widget))
            return tecla_grade(tecla);
    }
    if (event->type() == QEvent::FocusOut && (widget == edtdtinicial || widget == edtdtfinal))
        filtro();  // an invalid date takes its default as the field is left
    return QDialog::eventFilter(watched, event);
}

void Tfrmgerenciadornfce::keyPressEvent(QKeyEvent* event)
{
    if (!tecla_grade(event))
        QDialog::keyPressEvent(event);
}

}  // namespace kv::fiscal
