/*
 * Drives a card client library loaded with dlopen. carregar resolves each entry point into a
 * Funcoes table, inicializar calls the library's init with the log folder, and pagar, cancelar and
 * administrativo all go through executar. executar opens a transaction, adds the terminal's
 * identity and the caller's parameters, and then keeps calling the execute step while the library
 * asks for more data. It answers each requested item through the callbacks, or runs a pin pad step
 * and pumps its event loop. Results are read back by info code into a RespostaTef, which is stored
 * and handed to the callbacks; confirmar later confirms or reverses it by its identifying codes.
 */
#include "payments/biblioteca_tef.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QThread>

#include <dlfcn.h>

namespace kv::payments {

namespace {

// This is also the motivo_ reported before a library is loaded and after finalizar.
const QString kSemBiblioteca =
    QStringLiteral("TEF não inicializado: a biblioteca do cliente de cartões não está configurada !");

// Who the terminal is, as the client asks every transaction to say.
const QString kNomeAplicacao = QStringLiteral("QL");
const QString kVersaoAplicacao = QStringLiteral("4.4");
const QString kSoftwareHouse = QStringLiteral("Norvex");
// Receipts printed by the terminal, fixed amounts, menus and the QR code
// shown by the terminal; no discount, no cash withdrawal.
const QString kCapacidades = QStringLiteral("28");

// The library wants plain ASCII: accents dropped, nothing outside 0x20-0x7E.
QByteArray ascii(const QString& texto)
{
    // NFD splits an accented letter into its base letter and a combining mark. The mark falls
    // outside 0x20-0x7E and is dropped, so "ção" becomes "cao"; line breaks are dropped too.
    QByteArray saida;
    for (const QChar c : texto.normalized(QString::NormalizationForm_D)) {
        const ushort u = c.unicode();
        if (u >= 0x20 && u <= 0x7E)
            saida.append(char(u));
    }
    return saida;
}

QString texto_c(const char* c, std::size_t tamanho)
{
    // The library's fields are fixed-size char arrays. qstrnlen stops at the first NUL or at the
    // array size, so a field with no terminator is read no further than its end.
    return QString::fromLatin1(c, int(qstrnlen(c, uint(tamanho))));
}

// N is the array's declared size, so callers pass the field itself and the bound comes from its
// type.
template <std::size_t N> QString texto_c(const char (&c)[N]) { return texto_c(c, N); }

QString hex(PwWord info)
{
    // For example, info 31 is logged as "0x1F".
    return QStringLiteral("0x") + QString::number(info, 16).toUpper();
}

// Our card type (1 credit, 2 debit, 3 voucher, 4 fleet, 5 private label) and
// financing (1 cash, 2 issuer, 3 shop, 4 post-dated, 5 issuer credit) are
// single bits of the library's sets; undefined sends nothing.
QString bit(int codigo, int maximo)
{
    // For example, card type 2 gives "2" and financing 3 gives "4". A value of 0, or anything
    // above maximo, gives a null QString, which adicionar does not send.
    return codigo >= 1 && codigo <= maximo ? QString::number(1 << (codigo - 1)) : QString();
}

// The data a transaction's confirmation names it by: of the one just run,
// and of one the client found pending.
const BibliotecaTef::CodigosTransacao kCodigosAtual{pw::INFO_REQNUM, pw::INFO_AUTLOCREF, pw::INFO_AUTEXTREF,
                                                   pw::INFO_VIRTMERCH, pw::INFO_AUTHSYST};
const BibliotecaTef::CodigosTransacao kCodigosPendente{pw::INFO_PNDREQNUM, pw::INFO_PNDAUTLOCREF,
                                                      pw::INFO_PNDAUTEXTREF, pw::INFO_PNDVIRTMERCH,
                                                      pw::INFO_PNDAUTHSYST};

PerguntaCampo pergunta_digitada(const PW_GetData& item)
{
    PerguntaCampo p;
    p.pergunta = texto_c(item.szPrompt);
    p.tamanho_minimo = item.bTamanhoMinimo;
    p.tamanho_maximo = item.bTamanhoMaximo;
    p.valor_inicial = texto_c(item.szValorInicial);
    p.mascarar = item.bOcultarDadosDigitados != 0;
    p.mascara = texto_c(item.szMascaraDeCaptura);
    // Translates the library's allowed-input code into the tipo_entrada numbering that tipo_campo
    // reads: 1 becomes 2 (numeric), 2 becomes 3 (letters), 3 becomes 4 (letters and digits), and
    // anything else becomes 7, which tipo_campo treats as free text.
    switch (item.bTiposEntradaPermitidos) {
    case 1: p.tipo_entrada = 2; break;
    case 2: p.tipo_entrada = 3; break;
    case 3: p.tipo_entrada = 4; break;
    default: p.tipo_entrada = 7; break;
    }
    return p;
}

} // namespace

// Entry points resolved by carregar. carregar rejects a library that lacks any one of them, so
// after a successful load none is null.
struct BibliotecaTef::Funcoes {
    PwInit init = nullptr;
    PwEnd end = nullptr;
    PwNewTransac nova = nullptr;
    PwAddParam adicionar = nullptr;
    PwExecTransac executar = nullptr;
    PwGetResult resultado = nullptr;
    PwConfirmation confirmacao = nullptr;
    PwPinPadPasso cartao = nullptr;
    PwPinPadPasso senha = nullptr;
    PwPinPadPasso dado = nullptr;
    PwPinPadPasso chip = nullptr;
    PwPinPadPasso fim_chip = nullptr;
    PwPinPadPasso confirmar_dado = nullptr;
    PwPinPadPasso confirmacao_positiva = nullptr;
    PwPinPadPasso comando_generico = nullptr;
    PwPinPadPasso testar_chaves = nullptr;
    PwPinPadSemIndice remover_cartao = nullptr;
    PwPinPadSemIndice abortar = nullptr;
    PwPPEventLoop eventos = nullptr;
};

BibliotecaTef::BibliotecaTef() : f_(std::make_unique<Funcoes>()), motivo_(kSemBiblioteca) {}

BibliotecaTef::~BibliotecaTef()
{
    // finalizar runs first, so the library's end function is called while its code is still
    // mapped; dlclose unloads it afterwards.
    finalizar();
    if (biblioteca_)
        dlclose(biblioteca_);
}

bool BibliotecaTef::carregar(const QString& caminho)
{
    // A library that is already loaded is kept even when caminho names another one.
    if (biblioteca_)
        return true;
    if (caminho.isEmpty()) {
        motivo_ = kSemBiblioteca;
        return false;
    }
    // RTLD_NOW resolves every symbol at load time, so unresolvable dependencies fail here rather
    // than in the middle of a transaction. RTLD_LOCAL keeps the library's symbols out of the
    // global namespace.
    biblioteca_ = dlopen(QFile::encodeName(caminho).constData(), RTLD_NOW | RTLD_LOCAL);
    if (!biblioteca_) {
        motivo_ = QStringLiteral("TEF não inicializado: não foi possível carregar a biblioteca ") + caminho +
                  QStringLiteral(" (") + QString::fromLocal8Bit(dlerror()) + QStringLiteral(") !");
        return false;
    }
    QStringList faltam;
    // Casts dlsym's result to the exact pointer type of the destination member and records each
    // missing name, so all absent functions are reported together.
    const auto simbolo = [&](auto& destino, const char* nome) {
        destino = reinterpret_cast<std::remove_reference_t<decltype(destino)>>(dlsym(biblioteca_, nome));
        if (!destino)
            faltam << QString::fromLatin1(nome);
    };
    simbolo(f_->init, "PW_iInit");
    simbolo(f_->end, "PW_End");
    simbolo(f_->nova, "PW_iNewTransac");
    simbolo(f_->adicionar, "PW_iAddParam");
    simbolo(f_->executar, "PW_iExecTransac");
    simbolo(f_->resultado, "PW_iGetResult");
    simbolo(f_->confirmacao, "PW_iConfirmation");
    simbolo(f_->cartao, "PW_iPPGetCard");
    simbolo(f_->senha, "PW_iPPGetPIN");
    simbolo(f_->dado, "PW_iPPGetData");
    simbolo(f_->chip, "PW_iPPGoOnChip");
    simbolo(f_->fim_chip, "PW_iPPFinishChip");
    simbolo(f_->confirmar_dado, "PW_iPPConfirmData");
    simbolo(f_->confirmacao_positiva, "PW_iPPPositiveConfirmation");
    simbolo(f_->comando_generico, "PW_iPPGenericCMD");
    simbolo(f_->testar_chaves, "PW_iPPTestKey");
    simbolo(f_->remover_cartao, "PW_iPPRemoveCard");
    simbolo(f_->abortar, "PW_iPPAbort");
    simbolo(f_->eventos, "PW_iPPEventLoop");
    // A partial library is unloaded and biblioteca_ is reset, so the next carregar tries the path
    // again from scratch.
    if (!faltam.isEmpty()) {
        motivo_ = QStringLiteral("TEF não inicializado: a biblioteca ") + caminho +
                  QStringLiteral(" não tem as funções ") + faltam.join(QStringLiteral(", ")) + QStringLiteral(" !");
        dlclose(biblioteca_);
        biblioteca_ = nullptr;
        return false;
    }
    return true;
}

bool BibliotecaTef::inicializar(const ConfiguracaoTef& configuracao, CallbacksTef& callbacks)
{
    // The callbacks are kept as a pointer before loading, so loading, init, finalizar and any
    // later logging go through them until executar replaces them.
    log_ = &callbacks;
    configuracao_ = configuracao;
    if (!carregar(configuracao.biblioteca))
        return false;
    // Created before init, which receives this folder path.
    QDir().mkpath(configuracao.pasta_log);
    registrar(QStringLiteral("PW_iInit ") + configuracao.pasta_log);
    const PwInt16 ret = f_->init(QFile::encodeName(configuracao.pasta_log).constData());
    if (ret != pw::OK) {
        motivo_ = QStringLiteral("TEF não inicializado: ") + resultado(pw::INFO_RESULTMSG);
        registrar(QStringLiteral("PW_iInit -> %1").arg(ret));
        return false;
    }
    inicializado_ = true;
    motivo_.clear();
    return true;
}

void BibliotecaTef::finalizar()
{
    // Only an initialised library is ended, so repeated calls, and the destructor after a failed
    // init, do nothing.
    if (!inicializado_)
        return;
    registrar(QStringLiteral("PW_End"));
    f_->end();
    inicializado_ = false;
    motivo_ = kSemBiblioteca;
}

void BibliotecaTef::registrar(const QString& linha)
{
    if (log_)
        log_->gravar_log(linha);
}

bool BibliotecaTef::adicionar(PwWord info, const QString& valor, bool sigiloso)
{
    // A null value means the parameter is not sent at all. An empty but non-null string, such as
    // QStringLiteral(""), is still sent.
    if (valor.isNull())
        return true;
    // A sensitive value is logged only by its length, for example "(6 caracteres)"; the library
    // still receives the whole value, reduced to ASCII.
    registrar(QStringLiteral("PW_iAddParam ") + hex(info) + QStringLiteral(" = ") +
              (sigiloso ? QStringLiteral("(%1 caracteres)").arg(valor.size()) : valor));
    return f_->adicionar(info, ascii(valor).constData()) == pw::OK;
}

QString BibliotecaTef::resultado(PwWord info)
{
    // Each query gets a zeroed buffer, and any failure code gives an empty string, so an absent
    // field reads as empty.
    char buffer[10000] = {};
    if (f_->resultado(PwInt16(info), buffer, sizeof buffer) != pw::OK)
        return {};
    return QString::fromLatin1(buffer);
}

std::optional<RespostaTef> BibliotecaTef::pagar(const PedidoPagamentoTef& pedido, CallbacksTef& callbacks)
{
    // The amount is rounded to whole cents, so 12.34 is sent as "1234". An empty fiscal document
    // or authoriser becomes a null string and is not sent.
    Parametros p = {{pw::INFO_TOTAMNT, QString::number(qRound64(pedido.valor * 100))},
                    {pw::INFO_CURRENCY, QStringLiteral("986")},
                    {pw::INFO_CURREXP, QStringLiteral("2")},
                    {pw::INFO_FISCALREF, pedido.documento_fiscal.isEmpty() ? QString() : pedido.documento_fiscal},
                    {pw::INFO_AUTHSYST, pedido.autorizador.isEmpty() ? QString() : pedido.autorizador},
                    {pw::INFO_CARDTYPE, bit(pedido.tipo_cartao, 5)},
                    {pw::INFO_FINTYPE, bit(pedido.financiamento, 5)}};
    registrar(QStringLiteral("pagamento %1").arg(pedido.identificador));
    // "CRT" becomes the response's cabecalho.
    return executar(pw::OPER_SALE, QStringLiteral("CRT"), p, callbacks);
}

bool BibliotecaTef::cancelar(const PedidoCancelamentoTef& pedido, CallbacksTef& callbacks)
{
    // An invalid quando leaves the original date null, so it is not sent.
    const Parametros p = {{pw::INFO_TRNORIGNSU, pedido.nsu},
                          {pw::INFO_TRNORIGAUTH, pedido.autorizacao},
                          {pw::INFO_AUTHSYST, pedido.rede.isEmpty() ? QString() : pedido.rede},
                          {pw::INFO_TRNORIGAMNT, QString::number(qRound64(pedido.valor * 100))},
                          {pw::INFO_TRNORIGDATE,
                           pedido.quando.isValid() ? pedido.quando.toString(QStringLiteral("ddMMyy")) : QString()}};
    const std::optional<RespostaTef> r = executar(pw::OPER_SALEVOID, QStringLiteral("CNC"), p, callbacks);
    // A cancellation counts only when a response was produced and marked successful. No response,
    // whether from a failed start or from three pending retries, gives false.
    return r && r->sucesso;
}

bool BibliotecaTef::administrativo(CallbacksTef& callbacks)
{
    const std::optional<RespostaTef> r = executar(pw::OPER_ADMIN, QStringLiteral("ADM"), {}, callbacks);
    return r && r->sucesso;
}

std::optional<RespostaTef> BibliotecaTef::executar(PwByte operacao, const QString& cabecalho,
                                                   const Parametros& parametros, CallbacksTef& callbacks)
{
    // Cleared before any check, so respostas() is empty after an operation that never started.
    respostas_.clear();
    if (!inicializado_)
        return std::nullopt;
    // Later logging, including confirmar, goes to this operation's callbacks.
    log_ = &callbacks;
    // A pending transaction found on the way is resolved and the operation
    // started again; a client that keeps reporting one ends the attempt.
    for (int tentativa = 0; tentativa < 3; ++tentativa) {
        // Each attempt starts a new transaction, so the identity and the parameters are added
        // again after a pending one is resolved.
        registrar(QStringLiteral("PW_iNewTransac %1").arg(operacao));
        if (f_->nova(operacao) != pw::OK) {
            registrar(QStringLiteral("PW_iNewTransac falhou: ") + resultado(pw::INFO_RESULTMSG));
            return std::nullopt;
        }
        adicionar(pw::INFO_AUTNAME, kNomeAplicacao);
        adicionar(pw::INFO_AUTVER, kVersaoAplicacao);
        adicionar(pw::INFO_AUTDEV, kSoftwareHouse);
        adicionar(pw::INFO_AUTCAP, kCapacidades);
        for (const auto& [info, valor] : parametros)
            adicionar(info, valor);

        // Seeded with MOREDATA so the execute step runs at least once.
        PwInt16 ret = pw::MOREDATA;
        bool interrompida = false;
        while (ret == pw::MOREDATA) {
            // Each round gets a fresh zeroed item array. quantos goes in as the array's capacity
            // and comes back as the number of items the library filled.
            PW_GetData itens[pw::kMaxCapturas] = {};
            PwInt16 quantos = pw::kMaxCapturas;
            registrar(QStringLiteral("PW_iExecTransac"));
            ret = f_->executar(itens, &quantos);
            registrar(QStringLiteral("PW_iExecTransac -> %1").arg(ret));
            // quantos is clamped to 0..kMaxCapturas before use. A refused or cancelled capture
            // leaves the loop with ret still MOREDATA, so an interrupted run never takes the
            // pending branch below.
            if (ret == pw::MOREDATA && !capturar(itens, qBound<int>(0, quantos, pw::kMaxCapturas), callbacks)) {
                interrompida = true;
                break;
            }
        }
        // continue skips the response callbacks; only the attempt that ends without a pending
        // transaction reaches them.
        if (ret == pw::FROMHOSTPENDTRN) {
            resolver_pendente(callbacks);
            continue;
        }
        // An interrupted operation that the library marked as needing confirmation is reversed
        // before the response is read.
        if (interrompida)
            desfazer_interrompida();
        // The empty string clears any QR code shown during capture.
        callbacks.exibir_qrcode(QString());
        // Success needs both an OK return and a capture that ran to the end.
        RespostaTef r = ler_resposta(cabecalho, ret == pw::OK && !interrompida);
        if (interrompida && r.texto_operador.isEmpty())
            r.texto_operador = QStringLiteral("OPERACAO CANCELADA");
        respostas_.push_back(r);
        // Both callbacks get the same stored response, in this order.
        callbacks.operacao_finalizada(r);
        callbacks.transacao_finalizada(r);
        return r;
    }
    return std::nullopt;
}

bool BibliotecaTef::capturar(PW_GetData* itens, int quantos, CallbacksTef& callbacks)
{
    for (int i = 0; i < quantos; ++i) {
        // Stops at the first refused item; the items after it are neither asked nor answered.
        if (!capturar_item(itens[i], i, callbacks))
            return false;
    }
    return true;
}

bool BibliotecaTef::capturar_item(const PW_GetData& item, int indice, CallbacksTef& callbacks)
{
    const QString prompt = texto_c(item.szPrompt);
    switch (item.bTipoDeDado) {
    case pw::DAT_MENU: {
        QStringList opcoes;
        // At most 40 options are read, whatever count the library reports.
        for (int o = 0; o < qMin<int>(item.bNumOpcoesMenu, 40); ++o)
            opcoes << texto_c(item.vszTextoMenu[o]);
        const int escolha = callbacks.perguntar_menu(prompt, opcoes);
        // A negative choice, or one past the end of the list, counts as the operator giving up and
        // ends the capture.
        if (escolha < 0 || escolha >= opcoes.size())
            return false;
        // The library gets the option's value, not its shown text.
        return adicionar(item.wIdentificador, texto_c(item.vszValorMenu[escolha]));
    }
    case pw::DAT_TYPED:
    case pw::DAT_BARCODE:
    case pw::DAT_USERAUTH: {
        PerguntaCampo p = pergunta_digitada(item);
        // A user authentication item is always masked and checked as the shop's password, whatever
        // the item asks for.
        if (item.bTipoDeDado == pw::DAT_USERAUTH) {
            p.validacao = PerguntaCampo::Validacao::SenhaLojista;
            p.mascarar = true;
        }
        const std::optional<QString> resposta = callbacks.perguntar_campo(p);
        if (!resposta)
            return false;
        // Typed answers are passed as sensitive, so only their length reaches the log.
        return adicionar(item.wIdentificador, *resposta, true);
    }
    case pw::DAT_DSPCHECKOUT:
        callbacks.exibir_mensagem(prompt, DestinoMensagem::Todos, 0);
        // Display items are acknowledged with an empty, non-null value, which adicionar sends
        // instead of skipping.
        return adicionar(item.wIdentificador, QStringLiteral(""));
    case pw::DAT_DSPQRCODE:
        callbacks.exibir_qrcode(resultado(pw::INFO_AUTHPOSQRCODE));
        if (!prompt.isEmpty())
            callbacks.exibir_mensagem(prompt, DestinoMensagem::Todos, 0);
        return adicionar(item.wIdentificador, QStringLiteral(""));
    default:
        // Any other data type is handled as a pin pad step.
        return passo_pinpad(item, indice, callbacks);
    }
}

bool BibliotecaTef::passo_pinpad(const PW_GetData& item, int indice, CallbacksTef& callbacks)
{
    // Each pin pad function receives the item's position in the current batch.
    const PwWord i = PwWord(indice);
    PwInt16 ret = pw::OK;
    QString nome;
    switch (item.bTipoDeDado) {
    case pw::DAT_CARDINF: nome = QStringLiteral("PW_iPPGetCard"); ret = f_->cartao(i); break;
    case pw::DAT_PPENCPIN: nome = QStringLiteral("PW_iPPGetPIN"); ret = f_->senha(i); break;
    case pw::DAT_PPENTRY: nome = QStringLiteral("PW_iPPGetData"); ret = f_->dado(i); break;
    case pw::DAT_CARDOFF: nome = QStringLiteral("PW_iPPGoOnChip"); ret = f_->chip(i); break;
    case pw::DAT_CARDONL: nome = QStringLiteral("PW_iPPFinishChip"); ret = f_->fim_chip(i); break;
    case pw::DAT_PPCONF: nome = QStringLiteral("PW_iPPConfirmData"); ret = f_->confirmar_dado(i); break;
    case pw::DAT_PPDATAPOSCNF:
        nome = QStringLiteral("PW_iPPPositiveConfirmation");
        ret = f_->confirmacao_positiva(i);
        break;
    case pw::DAT_PPGENCMD: nome = QStringLiteral("PW_iPPGenericCMD"); ret = f_->comando_generico(i); break;
    case pw::DAT_TSTKEY: nome = QStringLiteral("PW_iPPTestKey"); ret = f_->testar_chaves(i); break;
    case pw::DAT_PPREMCRD: nome = QStringLiteral("PW_iPPRemoveCard"); ret = f_->remover_cartao(); break;
    default:
        // An unknown type fails the capture, which interrupts the operation.
        registrar(QStringLiteral("captura de tipo %1 não tratada").arg(item.bTipoDeDado));
        return false;
    }
    registrar(nome + QStringLiteral(" -> %1").arg(ret));
    if (ret != pw::OK)
        return false;
    // The pin pad works on its own; the terminal shows what it says and
    // lets the operator give up between its events.
    for (;;) {
        char display[1000] = {};
        // Polls the library's event loop: DISPLAY carries text for the screen and NOTHING means no
        // event yet. Any other code ends the step, and only OK counts as success.
        ret = f_->eventos(display, sizeof display);
        if (ret == pw::DISPLAY) {
            callbacks.exibir_mensagem(QString::fromLatin1(display), DestinoMensagem::Todos, 0);
        } else if (ret != pw::NOTHING) {
            registrar(QStringLiteral("PW_iPPEventLoop -> %1").arg(ret));
            return ret == pw::OK;
        }
        // Asked on every pass. A true answer aborts the pin pad and fails the step.
        if (callbacks.aguardando_operacao(nome)) {
            registrar(QStringLiteral("PW_iPPAbort"));
            f_->abortar();
            return false;
        }
        // Waits 20 ms between polls so the loop does not spin while the pin pad works.
        QThread::msleep(20);
    }
}

// Reads the five identifying codes from whichever info set it is given, so the same code serves
// both the current and the pending transaction.
RespostaTef BibliotecaTef::transacao(const CodigosTransacao& c)
{
    RespostaTef r;
    r.numero_requisicao = resultado(c.requisicao);
    r.codigo_finalizacao = resultado(c.referencia_local);
    r.nsu = resultado(c.referencia_externa);
    r.estabelecimento_virtual = resultado(c.estabelecimento);
    r.rede = resultado(c.rede);
    return r;
}

void BibliotecaTef::resolver_pendente(CallbacksTef& callbacks)
{
    // Built from the pending-transaction codes, so confirming or reversing targets that
    // transaction rather than the one being started.
    RespostaTef pendente = transacao(kCodigosPendente);
    pendente.texto_operador = resultado(pw::INFO_RESULTMSG);
    pendente.pede_confirmacao = true;
    // The operator's answer decides: true confirms the pending transaction and false reverses it.
    const bool confirmar_pendente = callbacks.transacao_pendente(pendente.texto_operador, pendente);
    confirmar(pendente, confirmar_pendente);
}

void BibliotecaTef::desfazer_interrompida()
{
    // Sends a reversal only when the library reports "1" for confirmation required.
    if (resultado(pw::INFO_CNFREQ) == u"1")
        confirmar(transacao(kCodigosAtual), false);
}

RespostaTef BibliotecaTef::ler_resposta(const QString& cabecalho, bool sucesso)
{
    RespostaTef r = transacao(kCodigosAtual);
    r.cabecalho = cabecalho;
    r.sucesso = sucesso;
    r.texto_operador = resultado(pw::INFO_RESULTMSG);
    r.bandeira = resultado(pw::INFO_CARDNAMESTD);
    r.autorizacao = resultado(pw::INFO_AUTHCODE);
    // A date that is not in yyyyMMddHHmmss form gives an invalid QDateTime.
    r.quando = QDateTime::fromString(resultado(pw::INFO_DATETIME), QStringLiteral("yyyyMMddHHmmss"));
    // The amount comes back in cents: "1234" gives 12.34 and "12.34". An empty or non-numeric
    // value gives 0 and "0.00".
    const qint64 centavos = resultado(pw::INFO_TOTAMNT).toLongLong();
    r.valor = double(centavos) / 100.0;
    r.valor_total = QString::number(r.valor, 'f', 2);
    r.parcelas = resultado(pw::INFO_INSTALLMENTS).toInt();
    r.tipo_cartao = resultado(pw::INFO_CARDTYPE).toInt();
    r.informacao_42 = resultado(pw::INFO_PRODUCTNAME);
    r.via_estabelecimento = resultado(pw::INFO_RCPTMERCH);
    // comprovante_reduzido picks the short cardholder receipt instead of the full one.
    r.via_cliente = resultado(configuracao_.comprovante_reduzido ? pw::INFO_RCPTCHSHORT : pw::INFO_RCPTCHOLDER);
    r.pede_confirmacao = resultado(pw::INFO_CNFREQ) == u"1";
    return r;
}

void BibliotecaTef::confirmar(const RespostaTef& resposta, bool confirmar)
{
    // Needs only a loaded library, not an initialised one.
    if (!biblioteca_)
        return;
    registrar(QStringLiteral("PW_iConfirmation %1 NSU %2")
                  .arg(confirmar ? QStringLiteral("confirmada") : QStringLiteral("desfeita"), resposta.nsu));
    // Confirming uses automatic confirmation and reversing uses the manual reversal code; each
    // identifying code is reduced to ASCII before it is passed.
    f_->confirmacao(confirmar ? pw::CNF_CNF_AUTO : pw::CNF_REV_MANU_AUT, ascii(resposta.numero_requisicao).constData(),
                    ascii(resposta.codigo_finalizacao).constData(), ascii(resposta.nsu).constData(),
                    ascii(resposta.estabelecimento_virtual).constData(), ascii(resposta.rede).constData());
}

} // namespace kv::payments
