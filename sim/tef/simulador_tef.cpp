/*
 * Plays the card TEF client in process. pagar, cancelar and administrativo each clear respostas_,
 * log the call into chamadas_, refuse when not initialized, play a script or menu, and end in
 * finalizar_operacao, which stores the answer and fires the callbacks. Approved payments that ask
 * for confirmation go to pendentes.json in pasta_ until confirmar or the next inicializar removes
 * them. NSUs come from a counter in nsu.txt, so both files outlast a restart.
 */
#include "sim/tef/simulador_tef.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

namespace kv::sim::tef {

using payments::CallbacksTef;
using payments::DestinoMensagem;
using payments::PerguntaCampo;
using payments::RespostaTef;

namespace {

const QString kPendentes = QStringLiteral("pendentes.json");
const QString kUltimoNsu = QStringLiteral("nsu.txt");

// Builds one receipt copy from fields the caller must fill first: rede, bandeira, nsu,
// autorizacao, valor_total and quando. That is why pagar and cancelar call it only after setting
// them.
QString comprovante(const QString& via, const RespostaTef& r)
{
    return QStringLiteral("      COMPROVANTE DE PAGAMENTO\n") + via + QStringLiteral("\n") + r.rede +
           QStringLiteral(" - ") + r.bandeira + QStringLiteral("\nNSU: ") + r.nsu + QStringLiteral("  AUT: ") +
           r.autorizacao + QStringLiteral("\nVALOR: ") + r.valor_total + QStringLiteral("\n") +
           r.quando.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")) + QStringLiteral("\n");
}

// Keeps only what de_json needs; receipts, card type and operator text are left out.
QJsonObject para_json(const RespostaTef& r)
{
    return {{QStringLiteral("nsu"), r.nsu},           {QStringLiteral("rede"), r.rede},
            {QStringLiteral("bandeira"), r.bandeira}, {QStringLiteral("autorizacao"), r.autorizacao},
            {QStringLiteral("valor"), r.valor},       {QStringLiteral("quando"), r.quando.toString(Qt::ISODate)}};
}

RespostaTef de_json(const QJsonObject& o)
{
    RespostaTef r;
    r.cabecalho = QStringLiteral("CRT");
    r.sucesso = true;
    r.nsu = o.value(QStringLiteral("nsu")).toString();
    r.rede = o.value(QStringLiteral("rede")).toString();
    r.bandeira = o.value(QStringLiteral("bandeira")).toString();
    r.autorizacao = o.value(QStringLiteral("autorizacao")).toString();
    r.valor = o.value(QStringLiteral("valor")).toDouble();
    r.valor_total = QString::number(r.valor, 'f', 2);
    r.quando = QDateTime::fromString(o.value(QStringLiteral("quando")).toString(), Qt::ISODate);
    r.texto_operador = QStringLiteral("TRANSACAO PENDENTE NSU ") + r.nsu;
    r.pede_confirmacao = true;
    return r;
}

} // namespace

bool SimuladorTef::inicializar(const payments::ConfiguracaoTef& configuracao, CallbacksTef& callbacks)
{
    chamadas_ << QStringLiteral("inicializar ") + configuracao.terminal;
    QDir().mkpath(pasta_);
    inicializado_ = true;
    // Each transaction left pending by an earlier run is offered to the terminal, whose answer is
    // logged and recorded as confirmed or reversed.
    for (const RespostaTef& pendente : ler_pendentes()) {
        const bool confirmar = callbacks.transacao_pendente(pendente.texto_operador, pendente);
        chamadas_ << QStringLiteral("pendente %1 %2").arg(pendente.nsu, confirmar ? QStringLiteral("confirmada")
                                                                                   : QStringLiteral("desfeita"));
        (confirmar ? confirmadas_ : desfeitas_) << pendente.nsu;
    }
    // The file is emptied whatever the answers were, so a pending transaction is offered only
    // once.
    gravar_pendentes({});
    return true;
}

QString SimuladorTef::motivo() const
{
    return inicializado_ ? QString() : QStringLiteral("TEF não inicializado: o cliente de cartões não foi iniciado.");
}

void SimuladorTef::finalizar()
{
    chamadas_ << QStringLiteral("finalizar");
    // Only the flag is cleared: pending transactions stay in the file for the next inicializar.
    inicializado_ = false;
}

bool SimuladorTef::dialogo(const RoteiroTef& roteiro, CallbacksTef& callbacks)
{
    // Steps run in script order; the first cancellation stops the dialogue, and later steps are
    // never shown.
    for (const PassoTef& passo : roteiro.passos) {
        switch (passo.tipo) {
        case PassoTef::Tipo::Mensagem:
            // A plain message goes to all destinations with 0, a timed one only to the operator
            // with 3.
            callbacks.exibir_mensagem(passo.texto, DestinoMensagem::Todos, 0);
            break;
        case PassoTef::Tipo::MensagemTemporizada:
            callbacks.exibir_mensagem(passo.texto, DestinoMensagem::Operador, 3);
            break;
        case PassoTef::Tipo::Menu: {
            const int escolha = callbacks.perguntar_menu(passo.texto, passo.opcoes);
            chamadas_ << QStringLiteral("menu %1").arg(escolha);
            // The choice is logged before the check, so a cancelled menu shows as a negative
            // number in chamadas_.
            if (escolha < 0)
                return false;
            break;
        }
        case PassoTef::Tipo::Campo:
        case PassoTef::Tipo::CampoMascarado:
        case PassoTef::Tipo::CampoValor: {
            PerguntaCampo p;
            p.pergunta = passo.texto;
            p.tamanho_minimo = passo.minimo;
            p.tamanho_maximo = passo.maximo;
            p.mascarar = passo.tipo == PassoTef::Tipo::CampoMascarado;
            p.tipo_entrada = 2;
            if (passo.tipo == PassoTef::Tipo::CampoValor)
                p.mascara = QStringLiteral("@.@@@,@@");
            const std::optional<QString> resposta = callbacks.perguntar_campo(p);
            if (!resposta) {
                chamadas_ << QStringLiteral("campo cancelado");
                return false;
            }
            // A masked answer is card data: its length only.
            chamadas_ << QStringLiteral("campo ") +
                             (p.mascarar ? QString(resposta->size(), QLatin1Char('*')) : *resposta);
            break;
        }
        case PassoTef::Tipo::QrCode:
            callbacks.exibir_qrcode(passo.texto);
            break;
        case PassoTef::Tipo::Aguardar:
            // Here a true answer from the callback means the operator cancelled the wait.
            if (callbacks.aguardando_operacao(passo.texto)) {
                chamadas_ << QStringLiteral("cancelada pelo operador");
                return false;
            }
            break;
        }
    }
    return true;
}

RespostaTef SimuladorTef::finalizar_operacao(RespostaTef resposta, CallbacksTef& callbacks)
{
    // respostas_ was cleared when the operation started, so respostas() returns just this
    // operation's answer.
    respostas_.push_back(resposta);
    callbacks.gravar_log(QStringLiteral("simulador: ") + resposta.cabecalho + QStringLiteral(" ") +
                         resposta.texto_operador);
    callbacks.operacao_finalizada(resposta);
    callbacks.transacao_finalizada(resposta);
    return resposta;
}

std::optional<RespostaTef> SimuladorTef::pagar(const payments::PedidoPagamentoTef& pedido, CallbacksTef& callbacks)
{
    // The call is logged before the initialization check, so even a refused payment shows in
    // chamadas_.
    chamadas_ << QStringLiteral("pagar %1 %2 modalidade %3 cartao %4 financiamento %5 documento %6")
                     .arg(pedido.identificador, QString::number(pedido.valor, 'f', 2))
                     .arg(pedido.modalidade)
                     .arg(pedido.tipo_cartao)
                     .arg(pedido.financiamento)
                     .arg(pedido.documento_fiscal);
    respostas_.clear();
    if (!inicializado_)
        return std::nullopt;
    RoteiroTef roteiro;
    // A queued script is used once and discarded; with none queued, modalidade 4 takes the QR-code
    // script and any other value the standard one.
    if (!roteiros_.empty()) {
        roteiro = std::move(roteiros_.front());
        roteiros_.pop_front();
    } else {
        roteiro = pedido.modalidade == 4 ? roteiro_qrcode() : roteiro_padrao();
    }
    // Fields set here appear in every outcome; a cancelled or rejected payment leaves sucesso, nsu
    // and the receipts at RespostaTef's defaults.
    RespostaTef r;
    r.cabecalho = QStringLiteral("CRT");
    r.valor = pedido.valor;
    r.valor_total = QString::number(pedido.valor, 'f', 2);
    r.quando = QDateTime::currentDateTime();
    r.tipo_cartao = pedido.tipo_cartao;
    r.parcelas = 1;
    r.numero_requisicao = pedido.identificador;
    if (!dialogo(roteiro, callbacks)) {
        r.texto_operador = QStringLiteral("OPERACAO CANCELADA");
        return finalizar_operacao(r, callbacks);
    }
    if (!roteiro.aprovar) {
        r.texto_operador = roteiro.motivo_recusa;
        return finalizar_operacao(r, callbacks);
    }
    r.sucesso = true;
    // The NSU is drawn only for approvals, so cancelled and rejected payments leave the counter in
    // nsu.txt unchanged.
    r.nsu = proximo_nsu();
    r.rede = roteiro.rede;
    r.bandeira = roteiro.bandeira;
    // Both codes derive from the NSU: for "000000042", autorizacao is "A00042" and
    // codigo_finalizacao is "F000000042".
    r.autorizacao = QStringLiteral("A") + r.nsu.right(5);
    r.informacao_42 = QString::number(pedido.tipo_cartao);
    r.texto_operador = QStringLiteral("TRANSACAO APROVADA");
    r.codigo_finalizacao = QStringLiteral("F") + r.nsu;
    r.via_estabelecimento = comprovante(QStringLiteral("VIA DO ESTABELECIMENTO"), r);
    r.via_cliente = comprovante(QStringLiteral("VIA DO CLIENTE"), r);
    r.pede_confirmacao = roteiro.pede_confirmacao;
    // The pending entry is written before the callbacks run, so a terminal that stops during them
    // still finds the payment at its next start.
    if (r.pede_confirmacao) {
        std::vector<RespostaTef> pendentes = ler_pendentes();
        pendentes.push_back(r);
        gravar_pendentes(pendentes);
    }
    return finalizar_operacao(r, callbacks);
}

bool SimuladorTef::cancelar(const payments::PedidoCancelamentoTef& pedido, CallbacksTef& callbacks)
{
    chamadas_ << QStringLiteral("cancelar %1 %2 %3 %4")
                     .arg(pedido.nsu, pedido.autorizacao, pedido.rede, QString::number(pedido.valor, 'f', 2));
    respostas_.clear();
    if (!inicializado_)
        return false;
    // Unlike pagar, there is no fallback script: with none queued, an empty script with aprovar
    // true approves the cancellation without any dialogue.
    RoteiroTef roteiro;
    if (!roteiros_.empty()) {
        roteiro = std::move(roteiros_.front());
        roteiros_.pop_front();
    }
    RespostaTef r;
    r.cabecalho = QStringLiteral("CNC");
    // A cancellation reuses the request's NSU and network and never draws a new NSU.
    r.nsu = pedido.nsu;
    r.rede = pedido.rede;
    r.valor = pedido.valor;
    r.valor_total = QString::number(pedido.valor, 'f', 2);
    r.quando = QDateTime::currentDateTime();
    // aprovar counts only if the dialogue completes; a cancelled dialogue fails with the script's
    // motivo_recusa as the operator text.
    r.sucesso = dialogo(roteiro, callbacks) && roteiro.aprovar;
    r.texto_operador = r.sucesso ? QStringLiteral("CANCELAMENTO APROVADO") : roteiro.motivo_recusa;
    if (r.sucesso) {
        r.via_estabelecimento = comprovante(QStringLiteral("CANCELAMENTO - VIA DO ESTABELECIMENTO"), r);
        r.via_cliente = comprovante(QStringLiteral("CANCELAMENTO - VIA DO CLIENTE"), r);
    }
    return finalizar_operacao(r, callbacks).sucesso;
}

bool SimuladorTef::administrativo(CallbacksTef& callbacks)
{
    chamadas_ << QStringLiteral("administrativo");
    respostas_.clear();
    if (!inicializado_)
        return false;
    RespostaTef r;
    r.cabecalho = QStringLiteral("ADM");
    const int escolha = callbacks.perguntar_menu(
        QStringLiteral("OPERACOES ADMINISTRATIVAS"),
        {QStringLiteral("TESTE DE COMUNICACAO"), QStringLiteral("RELATORIO RESUMIDO"), QStringLiteral("REIMPRESSAO")});
    chamadas_ << QStringLiteral("menu %1").arg(escolha);
    // Any non-negative choice counts as done; a negative one means the menu was cancelled.
    r.sucesso = escolha >= 0;
    r.texto_operador = r.sucesso ? QStringLiteral("OPERACAO REALIZADA") : QStringLiteral("OPERACAO CANCELADA");
    // Index 1 is the second option, the summary report, and the only one that returns text.
    if (escolha == 1)
        r.via_estabelecimento = QStringLiteral("RELATORIO RESUMIDO\\nSEM TRANSACOES NO PERIODO");
    return finalizar_operacao(r, callbacks).sucesso;
}

void SimuladorTef::confirmar(const RespostaTef& resposta, bool confirmar)
{
    chamadas_ << QStringLiteral("%1 %2").arg(confirmar ? QStringLiteral("confirmar") : QStringLiteral("desfazer"),
                                             resposta.nsu);
    (confirmar ? confirmadas_ : desfeitas_) << resposta.nsu;
    std::vector<RespostaTef> pendentes = ler_pendentes();
    // Every pending entry with that NSU is dropped; an NSU not in the file leaves the list as it
    // was.
    std::erase_if(pendentes, [&](const RespostaTef& p) { return p.nsu == resposta.nsu; });
    gravar_pendentes(pendentes);
}

std::vector<RespostaTef> SimuladorTef::ler_pendentes() const
{
    QFile arquivo(QDir(pasta_).filePath(kPendentes));
    std::vector<RespostaTef> pendentes;
    if (!arquivo.open(QIODevice::ReadOnly))
        return pendentes;
    for (const QJsonValue& v : QJsonDocument::fromJson(arquivo.readAll()).array())
        pendentes.push_back(de_json(v.toObject()));
    return pendentes;
}

void SimuladorTef::gravar_pendentes(const std::vector<RespostaTef>& pendentes) const
{
    QJsonArray lista;
    for (const RespostaTef& p : pendentes)
        lista.append(para_json(p));
    // QSaveFile writes to a temporary file and replaces the old one only on commit, so a reader
    // never sees half a list.
    QSaveFile arquivo(QDir(pasta_).filePath(kPendentes));
    if (arquivo.open(QIODevice::WriteOnly)) {
        arquivo.write(QJsonDocument(lista).toJson());
        arquivo.commit();
    }
}

QString SimuladorTef::proximo_nsu()
{
    QFile arquivo(QDir(pasta_).filePath(kUltimoNsu));
    qint64 ultimo = 0;
    // A missing file or text that is not a number reads as 0, so the first NSU is 1.
    if (arquivo.open(QIODevice::ReadOnly))
        ultimo = arquivo.readAll().trimmed().toLongLong();
    arquivo.close();
    ++ultimo;
    QSaveFile novo(QDir(pasta_).filePath(kUltimoNsu));
    if (novo.open(QIODevice::WriteOnly)) {
        novo.write(QByteArray::number(ultimo));
        novo.commit();
    }
    // Padded to nine digits with zeros, so 42 becomes "000000042"; the file keeps the bare number.
    return QStringLiteral("%1").arg(ultimo, 9, 10, QLatin1Char('0'));
}

} // namespace kv::sim::tef
