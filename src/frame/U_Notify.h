#pragma once

#include <memory>
#include <vector>

#include "core/Value.h"
#include "db/DataSource.h"
#include "db/Query.h"
#include "db/UpdateSql.h"
#include "frame/forms/C_Form5.h"
#include "ui/Choices.h"
#include "ui/Containers.h"
#include "ui/Edits.h"
#include "ui/GridView.h"

// The notification queue: the module never sends e-mail itself; it writes
// each message, with its attachments, into the ERP's queue tables, from which
// a sender outside the module delivers it.
namespace frame {

// One message variable: a placeholder such as "<TITULO_DATA_VENCIMENTO>" and
// the value that takes its place.
struct TTag {
    plat::Value variavel;
    plat::Value valor;
};

// A recipient party with its message variables (not the party record of the
// entity registry).
class TEntidade {
  public:
    qint64 idEntidade = 0;
    std::vector<TTag> ListaTags;

    void adicionarTag(const TTag& tag);
    void adicionarTag(const plat::Value& variavel, const plat::Value& valor);
    // The tag of that placeholder (any letter case); null when there is none.
    TTag* tag(const QString& variavel);
};

// One attachment: the file's name, its full path, its size as shown, and the
// party it belongs to (0: every party).
struct TAnexo {
    QString nomeArquivo;
    QString caminhoArquivo;
    QString tamanhoArquivo;
    qint64 idEntidade = 0;
};

// One notification to queue. Attachments and the party are shared with
// whoever built them: a composer hands the same ones to every notification.
class TNotificacoes {
  public:
    QString chave;
    QString tabela;
    QString remetente;
    QString destinatario;
    QString assunto;
    QString mensagem;
    QString nome;
    qint64 codigoEmpresa = 0;
    qint64 idProcesso = 0;
    std::vector<std::shared_ptr<TAnexo>> ListaAnexos;
    std::shared_ptr<TEntidade> Entidade = std::make_shared<TEntidade>();
};

using TListaEntidades = std::vector<std::shared_ptr<TEntidade>>;
using TListaNotificacoes = std::vector<TNotificacoes>;

// The composer: the caller hands it the parties, each with its own variables;
// the user picks the sender, edits subject and body, ticks recipients, adds
// addresses and attachments, and sends; one notification is queued per ticked
// party, with the party's variables replaced in subject and body.
class TF_Notify : public forms::TF_Single_Form5 {
    Q_OBJECT
  public:
    explicit TF_Notify(QWidget* owner = nullptr);
    ~TF_Notify() override;

    qint64 idProcesso = 0;
    qint64 codigoEmpresa = 0;
    QString vTabela;
    TListaNotificacoes listaNotificacoes;
    std::vector<std::shared_ptr<TAnexo>> listaAnexos;
    TListaEntidades ListaEntidades;

    plat::SpeedButton* btnEnviar;
    plat::ComboBox* cmbRemetente;
    plat::Edit* edtAssunto;
    plat::SpeedButton* btnLocalizarAssunto;
    plat::Memo* meMensagens;
    plat::GroupBox* gbDestinatarios;
    plat::GridView* grdDestinatario;
    plat::SpeedButton* btnEmailDestinatario;
    plat::Button* b_SelecionarTodos;
    plat::Button* b_DesmarcarTodos;
    plat::Button* b_InverterSelecao;
    plat::Panel* pnlAnexo;
    plat::ListView* lvAnexos;
    plat::SpeedButton* btnAnexarArquivo;
    plat::SpeedButton* btnRemoverAnexo;
    plat::FileDialogOptions opdCaminhoDocumento;

    plat::UpdateSql updDestinatario;
    plat::Query qryDestinatario;
    plat::DataSource dsDestinatario;
    plat::Query qryEntidade;
    plat::Query qryRemetente;
    plat::Query qryLocalizaEmailEntidade;
    plat::Query qryInserirEmailEntidade;

    // Prepares the composer; the caller then shows it modally.
    void gerenciarNotificacoes(const QString& tabela, const TListaEntidades& ListaEntidade,
                               bool vExibiListaAnexos, qint64 vCodigoEmpresa,
                               qint64 idTipoProcesso);
    // A copy of the attachment for one party, or for all with 0; false, after
    // a warning, when a file of that name (any letter case) is there already.
    bool adicionarAnexo(const TAnexo& anexo, qint64 idEntidade);
    void removerAnexo(const QString& arquivo);
    bool existeDestinatarioSelecionado();
    void gravarEmailsEntidade(const TListaNotificacoes& lista);

    // Queues the notifications, each with its attachments, all in one
    // commit: the sender never sees a notification without its attachments,
    // and a failure leaves nothing queued. False (after the error message)
    // when anything failed.
    static bool notificar(const TListaNotificacoes& pListaNotificacoes);
    static bool validarListaDeEmail(const TListaNotificacoes& pListaNotificacoes);
    static bool validarEmail(const QString& email);
    // Each tag, in list order, replaced wherever it stands, in any letter case.
    static QString SubstituiVariavelMensagem(const std::vector<TTag>& ListaTags,
                                             const QString& mensagemOriginal);
    // -1 when the file is not found.
    static qint64 TamanhoArquivoBytes(const QString& arquivo);
    static QString formatarTamanhoArquivo(qint64 bytes);
    static QString getTamanhoArquivoFormatado(const QString& Caminho);

    void btnEnviarClick();
    void btnEmailDestinatarioClick();
    void btnLocalizarAssuntoClick();
    void btnAnexarArquivoClick();
    void btnRemoverAnexoClick();

  protected:
    void FormShow() override;

  private:
    void montaMensagem();
    void montaDestinatarios();
    void montaAnexos();
    void preparaConsultas();
    void alimentarGridDestinatario();
    TListaNotificacoes alimentarListaNotificacoes();
    void marcaDestinatarios(const std::function<int(int)>& novoValor);
    void mostraAnexos();
    QString tipoEmail() const;
    // What the address look-up lists for the current recipient, and the
    // subject look-up for the process.
    QString consultaEmailsDestinatario();
    QString consultaAssuntos() const;
};

}  // namespace frame
