#pragma once

#include "core/Value.h"
#include "ui/Buttons.h"
#include "ui/DataControls.h"

namespace registry {

class TF_Entidade2_Cliente;

// The client screen's "Informações Comerciais" tab: client type, size,
// service type with the floor area, employee band, level and tray service
// its items allow, sales public and the sales channel that follows from the
// client type and the service type. A client type with the standard price
// table rebuilds the client's price tables, and that call commits.
class TAbaClienteComercial {
  public:
    explicit TAbaClienteComercial(TF_Entidade2_Cliente& tela);

    plat::DBEdit *edtTipoCliente, *edtTamanho, *edtTipoAtendimento, *edtMetragem, *edtFuncionarios,
        *edtPublico, *edtNivel;
    plat::SpeedButton *btnTipoCliente, *btnTamanho, *btnTipoAtendimento, *btnMetragem,
        *btnFuncionarios, *btnPublico, *btnNivel;
    plat::DBRadioGroup* rgBandejado;

    // Exit steps; a refused one shows its message, keeps the focus in its
    // edit and throws.
    void edtTipoClienteExit();
    void edtTipoAtendimentoExit();
    void edtTamanhoExit();
    void edtMetragemExit();
    void edtFuncionariosExit();
    void edtPublicoExit();
    void edtNivelExit();
    // The channel of the record's client type and service type.
    void AtualizaCanalVendas();
    // Rebuilds the client's price tables from the client type, commits, and
    // reads the client's list again.
    void AtualizaTabelaPrecoTipoCliente(const plat::Value& codigoCliente,
                                        const plat::Value& sequencialTipoCliente);

  private:
    void pesquisa(plat::DBEdit* edit, const char* coluna, const QString& sql,
                  void (TAbaClienteComercial::*saida)(), bool precisaAtendimento);
    bool exigeAtendimento(const char* coluna);
    void descricaoPorId(plat::DBEdit* edit, const char* coluna, const char* descricao,
                        const QString& sql, const QString& ausente, bool limpaId);

    TF_Entidade2_Cliente& tela_;
};

}  // namespace registry
