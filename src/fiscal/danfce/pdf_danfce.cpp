#include "fiscal/danfce/pdf_danfce.h"

#include "fiscal/danfce/linhas_danfce.h"

#include <QFontMetricsF>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <qrencode.h>

#include <cmath>
#include <memory>

namespace kv::fiscal {
namespace {

constexpr int kResolucao = 300;  // dots per inch of the painted page
constexpr double kLadoQrMm = 30.0;
constexpr double kAlturaLogoMm = 18.0;

double pontos(double mm)
{
    return mm * kResolucao / 25.4;
}

struct Geometria {
    QSizeF paginaMm;
    double margemMm;
    double larguraColunaMm;
};

Geometria geometria(FormatoDanfce formato)
{
    if (formato == FormatoDanfce::A4)
        return {QSizeF(210, 297), 10, 110};
    return {QSizeF(80, 0), 3, 74};
}

class Pintor {
public:
    // Fonts are measured on the device that will be painted.
    Pintor(const Geometria& g, const QList<LinhaDanfce>& linhas, const QImage& logo, const QPaintDevice* dispositivo)
        : g_(g), linhas_(linhas), logo_(logo), dispositivo_(dispositivo)
    {
        normal_ = QFont(QStringLiteral("DejaVu Sans Mono"));
        normal_.setStyleHint(QFont::Monospace);
        normal_.setPixelSize(40);
        const double avanco = QFontMetricsF(normal_, dispositivo_).horizontalAdvance(QString(kColunasPdf, QLatin1Char('M'))) / kColunasPdf;
        normal_.setPixelSize(int(pontos(g.larguraColunaMm) / (avanco / 40.0 * kColunasPdf)));
        condensado_ = normal_;
        condensado_.setPixelSize(normal_.pixelSize() * 3 / 4);
    }

    double altura_total() const
    {
        double altura = 2 * pontos(g_.margemMm) + altura_logo();
        for (const LinhaDanfce& l : linhas_)
            altura += altura_(l);
        return altura;
    }

    void pintar(QPdfWriter& writer, const QString& arquivo)
    {
        QPainter p;
        if (!p.begin(&writer))
            throw DanfceInvalido(QStringLiteral("Não foi possível gravar ") + arquivo);
        const double x0 = (pontos(g_.paginaMm.width()) - pontos(g_.larguraColunaMm)) / 2;
        const double largura = pontos(g_.larguraColunaMm);
        const double limite = writer.height() - pontos(g_.margemMm);
        double y = pontos(g_.margemMm);
        if (!logo_.isNull()) {
            const QSizeF tamanho = tamanho_logo();
            p.drawImage(QRectF(x0 + (largura - tamanho.width()) / 2, y, tamanho.width(), tamanho.height()), logo_);
            y += altura_logo();
        }
        for (const LinhaDanfce& l : linhas_) {
            const double h = altura_(l);
            if (y + h > limite && y > pontos(g_.margemMm)) {
                writer.newPage();
                y = pontos(g_.margemMm);
            }
            const QRectF area(x0, y, largura, h);
            if (l.tipo == LinhaDanfce::Tipo::QrCode) {
                pintar_qr(p, l.texto, area);
            } else {
                QFont fonte = l.condensado ? condensado_ : normal_;
                fonte.setBold(l.negrito);
                p.setFont(fonte);
                p.drawText(area, (l.centro ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignVCenter, l.texto);
            }
            y += h;
        }
    }

private:
    // The logo fits the column's width and a fixed height, whichever binds.
    QSizeF tamanho_logo() const
    {
        return QSizeF(logo_.size()).scaled(pontos(g_.larguraColunaMm), pontos(kAlturaLogoMm), Qt::KeepAspectRatio);
    }

    double altura_logo() const
    {
        if (logo_.isNull())
            return 0;
        return tamanho_logo().height() + QFontMetricsF(normal_, dispositivo_).lineSpacing() / 2;
    }

    double altura_(const LinhaDanfce& l) const
    {
        if (l.tipo == LinhaDanfce::Tipo::QrCode)
            return pontos(kLadoQrMm) + QFontMetricsF(normal_, dispositivo_).lineSpacing();
        return QFontMetricsF(l.condensado ? condensado_ : normal_, dispositivo_).lineSpacing();
    }

    static void pintar_qr(QPainter& p, const QString& texto, const QRectF& area)
    {
        const QByteArray dados = texto.toUtf8();
        std::unique_ptr<QRcode, void (*)(QRcode*)> qr(
            QRcode_encodeData(int(dados.size()), reinterpret_cast<const unsigned char*>(dados.constData()), 0, QR_ECLEVEL_L),
            QRcode_free);
        if (!qr)
            throw DanfceInvalido(QStringLiteral("Não foi possível gerar o QR Code da NFC-e"));
        const double modulo = pontos(kLadoQrMm) / qr->width;
        const double x0 = area.center().x() - pontos(kLadoQrMm) / 2;
        for (int linha = 0; linha < qr->width; ++linha)
            for (int coluna = 0; coluna < qr->width; ++coluna)
                if (qr->data[linha * qr->width + coluna] & 1)
                    p.fillRect(QRectF(x0 + coluna * modulo, area.top() + linha * modulo, modulo, modulo), Qt::black);
    }

    Geometria g_;
    QList<LinhaDanfce> linhas_;
    QImage logo_;
    const QPaintDevice* dispositivo_;
    QFont normal_, condensado_;
};

}  // namespace

void gravar_danfce_pdf(const DadosDanfce& d, const QString& arquivo, FormatoDanfce formato)
{
    gravar_linhas_pdf(linhas_danfce(d, kColunasPdf), d.logo, arquivo, formato, QStringLiteral("DANFE NFC-e ") + d.chave);
}

void gravar_linhas_pdf(const QList<LinhaDanfce>& linhas, const QImage& logo, const QString& arquivo,
                       FormatoDanfce formato, const QString& titulo)
{
    Geometria g = geometria(formato);
    QPdfWriter writer(arquivo);
    writer.setResolution(kResolucao);
    Pintor pintor(g, linhas, logo, &writer);
    // Page sizes are kept in whole points: round up so that the roll's last
    // line never spills onto a second page.
    if (g.paginaMm.height() <= 0)
        g.paginaMm.setHeight(std::ceil(pintor.altura_total() * 72.0 / kResolucao + 1) * 25.4 / 72.0);
    writer.setPageSize(QPageSize(g.paginaMm, QPageSize::Millimeter));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    writer.setTitle(titulo);
    pintor.pintar(writer, arquivo);
}

}  // namespace kv::fiscal
