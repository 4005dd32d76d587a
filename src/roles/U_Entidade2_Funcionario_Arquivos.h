#pragma once

#include <QString>

#include "db/DataSource.h"
#include "db/Query.h"
#include "db/UpdateSql.h"

class QWidget;
namespace plat {
class DBGrid;
class GroupBox;
class Image;
class SpeedButton;
class TabSheet;
}  // namespace plat

namespace roles {

class TF_Entidade2_Funcionario;
class TDBImagem;

// What the employee screen stores of a person outside its row's save, each
// by its own statement the moment the user picks a file: the photograph
// ("Documentos"), the signature ("Geral") and the person's digital files
// (payroll page "Arquivos Digitais"). The files belong to the party, so every
// employee row of it lists the same ones.
class ArquivosFuncionario {
  public:
    ArquivosFuncionario(TF_Entidade2_Funcionario& tela, QWidget* paiFoto, QWidget* paiAssinatura,
                        plat::TabSheet* paginaArquivos);

    plat::Query Q_Arquivo;
    plat::UpdateSql Upd_Arquivo;
    plat::DataSource dsArquivo{&Q_Arquivo};
    plat::GroupBox* gbFoto = nullptr;
    plat::Image* imgFoto = nullptr;
    plat::GroupBox* gbAssinatura = nullptr;
    TDBImagem* imgAssinatura = nullptr;
    plat::DBGrid* grdArquivo = nullptr;
    plat::SpeedButton* sbAdicionaArquivo = nullptr;
    plat::SpeedButton* sbExcluiArquivo = nullptr;

    // The current row's photograph; a row without one leaves the picture
    // that was on show.
    void CarregaFoto();
    void EscolheFoto();
    void EscolheAssinatura();
    void AbreArquivos();
    void AdicionaArquivo();
    void ExcluiArquivo();
    // The current file written under its base name into the user's private
    // folder and opened with its program.
    void AbreArquivo();

  private:
    void montaFoto(QWidget* pai);
    void montaAssinatura(QWidget* pai);
    void montaArquivos(plat::TabSheet* pagina);

    TF_Entidade2_Funcionario& tela_;
};

// The folder the person's files are opened from: the user's own.
QString PastaArquivosFuncionario();

}  // namespace roles
