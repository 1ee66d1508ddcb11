#pragma once

#include "customers/screens/contexto_cadastro.h"
#include "ui/keyboard_dialog.h"

#include <QImage>
#include <QString>

#include <optional>

class QLabel;
class QTimer;

namespace kv::customers {

// Where the camera screen leaves the picture taken: "foto.jpg" of the
// working folder.
QString arquivo_foto_capturada(const QString& pasta_terminal);

// "Captura imagem da WEB CAM": shows the network camera's picture, fetched
// again and again off the screen's thread so that a camera that does not
// answer never holds the screen. "F2 - Capturar" freezes the picture,
// "F3 - Carregar do arquivo" takes one from a file, "&Ok" saves it.
class Tfrmcaptura : public app::KeyboardDialog {
    Q_OBJECT
public:
    // True when a picture was left in arquivo_foto_capturada().
    static bool capturar(QWidget* parent, const ContextoCadastro& ctx);

    Tfrmcaptura(const ContextoCadastro& ctx, QWidget* parent = nullptr);

    void btcapturarClick();
    void btcarregarClick();
    // Takes the picture of a file (.bmp, .png, .jpg, .jpeg or .gif); false
    // when it is not one.
    bool carregar_arquivo(const QString& arquivo);
    void btokClick();

    // A fetch of the camera is under way.
    bool lendo() const { return buscando_; }
    QString titulo() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void pedir_imagem();
    void imagem_chegou(const std::optional<QByteArray>& jpeg);
    void mostrar(const QImage& imagem);

    const ContextoCadastro& ctx_;
    QTimer* timer_;
    bool buscando_ = false;
    QImage atual_;      // the camera's last picture
    QImage capturada_;  // frozen or loaded
    QLabel* lbtitulo;
    QLabel* imgfoto;
};

} // namespace kv::customers
