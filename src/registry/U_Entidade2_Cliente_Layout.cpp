/*
 * Builds the client screen's widgets in two passes. montaTela creates the tabs, the controls bound
 * mainly to dsCliente, and their handlers; montaSatelites then walks a table and adds a grid with
 * its buttons for each satellite query. The order is fixed, because the second pass uses the tab
 * pointers and the vertical layouts made by the first. In montaTela small lambdas create controls
 * without a parent, and linha adopts them into a row of a tab. The satellite buttons get no click
 * handler here; they are collected in satelites with their grid and query.
 */
#include "registry/U_Entidade2_Cliente.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "core/Error.h"
#include "db/Database.h"
#include "db/DbError.h"
#include "frame/TelaComum.h"
#include "frame/U_TALDA.h"
#include "registry/U_Entidade2_Cliente_Interno.h"
#include "registry/U_Entidade2_Cliente_Listas.h"
#include "registry/U_Entidade2_Detalhe.h"
#include "registry/U_PropriedadeRuralDetalhe.h"
#include "shell/Shell.h"
#include "ui/Application.h"
#include "ui/BandedGridView.h"
#include "ui/Dialogs.h"
#include "ui/Menus.h"

// The client screen's widgets: the tabs, their edits and the satellite grids.

namespace registry {

using namespace cliente_interno;

// The order inside matters: pages first, then a layout for each page, then the rows that go into
// those layouts, and last the handlers, which dereference controls that must already exist.
void TF_Entidade2_Cliente::montaTela() {
    PageControl1 = new plat::PageControl(QStringLiteral("PageControl1"), body());
    bodyLayout()->addWidget(PageControl1, 1);
    // Object names are plain ASCII, so Latin-1 is enough for them. Titles carry accents and need
    // UTF-8: the "ç" of "Endereços" is two bytes, which Latin-1 would show as two wrong
    // characters.
    const auto aba = [this](const char* nome, const char* titulo) {
        return PageControl1->addPage(QString::fromLatin1(nome), QString::fromUtf8(titulo));
    };
    tsDadosPessoais = aba("tsDadosPessoais", "Dados pessoais");
    tsEnderecoCobranca = aba("tsEnderecoCobranca", "Endereços");
    TbSCredito = aba("TbSCredito", "Crédito");
    tsPreferencias = aba("tsPreferencias", "Preferências");
    tsCND = aba("tsCND", "CND");
    tsSuframa = aba("tsSuframa", "Suframa");
    tsInformacoesComerciais = aba("tsInformacoesComerciais", "Informações Comerciais");
    tsContabilidade = aba("tsContabilidade", "Contabilidade");
    tsRede = aba("tsRede", "Rede");
    tsFamiliaGrupo = aba("tsFamiliaGrupo", "Família/Grupo");
    tsAgentes = aba("tsAgentes", "Agentes de Vendas");
    tsBloqueios = aba("tsBloqueios", "Bloqueios");
    tsOcorrencias = aba("tsOcorrencias", "Ocorrências");
    tsDependentes = aba("tsDependentes", "Dependentes");
    tsInformacoes = aba("tsInformacoes", "Informações");
    tsPropriedades = aba("tsPropriedades", "Propriedades Rurais");
    tsContatos = aba("tsContatos", "Contatos");
    tsSecoes = aba("tsSecoes", "Seções");
    tsECF = aba("tsECF", "ECF");
    tsObservacoes = aba("tsObservacoes", "Observações");
    // The tab is hidden, not left out: its pointer stays valid and montaSatelites still places the
    // dbgGrupoCliente grid on it.
    tsFamiliaGrupo->setTabVisible(false);
    // Assigned after the pages are added, so that adding them cannot call PageControl1Change on a
    // half-built screen.
    PageControl1->onPageChange = [this](plat::PageControl&) { PageControl1Change(); };

    // Both linha and montaSatelites cast a tab's layout to QVBoxLayout without a check, so a tab
    // that receives rows or grids must get one here. Without it the cast yields null and the first
    // addWidget crashes.
    for (plat::TabSheet* t : PageControl1->pages())
        new QVBoxLayout(t);
    // The inner page control is created now so that its pages can be filled, but it joins the
    // tab's layout only after the check box rows, which places it below them.
    pgPreferencias = new plat::PageControl(QStringLiteral("pgPreferencias"), tsPreferencias);
    // Gives each inner page its own layout, because the loop above covers only the outer tabs.
    const auto pagina = [this](const char* nome, const char* titulo) {
        plat::TabSheet* t =
            pgPreferencias->addPage(QString::fromLatin1(nome), QString::fromUtf8(titulo));
        new QVBoxLayout(t);
        return t;
    };
    tsEspecieCobranca = pagina("tsEspecieCobranca", "Espécie Cobrança");
    tsInstrucaoCobranca = pagina("tsInstrucaoCobranca", "Instrução Cobrança");
    tsLinhaProduto = pagina("tsLinhaProduto", "Preferências por Linha de Produto");
    tsDiasFixos = pagina("tsDiasFixos", "Dias Fixos de Vencimento");
    tsModeloEtiqueta = pagina("tsModeloEtiqueta", "Modelo Etiqueta");
    tsCategoriaPedido = pagina("tsCategoriaPedido", "Categoria Pedido");
    tsTabelaPreco = pagina("tsTabelaPreco", "Tabela Preço");
    tsFrete = pagina("tsFrete", "Frete");
    tsCNAE = pagina("tsCNAE", "CNAE");

    // A row of a tab: a caption, then the controls side by side.
    const auto linha = [](plat::TabSheet* tab, QWidget* rotulo,
                          std::initializer_list<QWidget*> controles) {
        auto* w = new QWidget(tab);
        auto* h = new QHBoxLayout(w);
        h->setContentsMargins(0, 0, 0, 0);
        // A null caption is allowed, for rows that begin with a check box or a panel. The layout
        // reparents the caption to the row, as Qt layouts do with any widget added to them.
        if (rotulo)
            h->addWidget(rotulo);
        for (QWidget* c : controles) {
            // The controls were created without a parent; from here the row owns them, and they
            // are destroyed with the tab. A control that never reaches a row would stay unowned.
            c->setParent(w);
            h->addWidget(c);
        }
        // The stretch takes up the spare width, so the controls keep to the left instead of
        // spreading over the tab.
        h->addStretch();
        static_cast<QVBoxLayout*>(tab->layout())->addWidget(w);
    };
    // These captions have an empty object name because nothing looks them up later; labels that
    // must be reached from elsewhere are created separately and kept in members.
    const auto rotulo = [](const char* texto) {
        return new plat::Label(QString(), QString::fromUtf8(texto), nullptr);
    };
    // Binds to dsCliente only, and returns a plain DBEdit. Masked edits, date edits and controls
    // on another data source are therefore created by hand below. Many callers do not keep the
    // result in a member, which leaves the object name as the way to find such an edit again.
    const auto edit = [this](const char* nome, const char* campo) {
        auto* e = new plat::DBEdit(QString::fromLatin1(nome), nullptr);
        e->setDataField(&dsCliente, QString::fromLatin1(campo));
        return e;
    };
    const auto texto = [this](const char* nome, const char* campo) {
        auto* t = new plat::DBText(QString::fromLatin1(nome), nullptr);
        t->setDataField(&dsCliente, QString::fromLatin1(campo));
        return t;
    };
    const auto botao = [](const char* nome, const char* legenda) {
        return new plat::SpeedButton(QString::fromLatin1(nome), QString::fromUtf8(legenda),
                                     nullptr);
    };
    // The field holds the texts "1" and "0", not a boolean. For ORGAO_PUBLICO, "1" stands for a
    // ticked box and "0" for an empty one.
    const auto marca = [this](const char* nome, const char* legenda, const char* campo) {
        auto* c =
            new plat::DBCheckBox(QString::fromLatin1(nome), QString::fromUtf8(legenda), nullptr);
        c->valueChecked = QStringLiteral("1");
        c->valueUnchecked = QStringLiteral("0");
        c->setDataField(&dsCliente, QString::fromLatin1(campo));
        return c;
    };

    // Dados pessoais.
    Label5 = new plat::Label(QStringLiteral("Label5"), QStringLiteral("CNPJ/CPF"), nullptr);
    dbeCGC = new TDBMaskEdit(QStringLiteral("dbeCGC"), nullptr);
    dbeCGC->setDataField(&dsCliente, QStringLiteral("CGC"));
    // The document number and, below, the state registration are shown but closed to input here,
    // while the head office number in the next row stays open.
    dbeCGC->setEnabled(false);
    dbeInscricaoEstadual = edit("dbeInscricaoEstadual", "INSCRICAO_ESTADUAL");
    dbeInscricaoEstadual->setEnabled(false);
    linha(tsDadosPessoais, Label5, {dbeCGC, rotulo("Inscrição Estadual"), dbeInscricaoEstadual});
    dbeCNPJMatriz = new TDBMaskEdit(QStringLiteral("dbeCNPJMatriz"), nullptr);
    dbeCNPJMatriz->setDataField(&dsCliente, QStringLiteral("CGC_MATRIZ"));
    linha(tsDadosPessoais, rotulo("CNPJ Matriz"), {dbeCNPJMatriz});
    // The pattern used for coded fields: an edit for the code, a button for the search and a text
    // for the description. The text is bound to a different field of the same client row, so
    // typing a code does not change it; something has to set DESCRICAO_REGIAO. The exit and click
    // handlers are attached near the end of the method.
    dbeRegiaoVenda = edit("dbeRegiaoVenda", "SEQUENCIAL_REGIAO_VENDA");
    sbPesquisaRegiao = botao("sbPesquisaRegiao", "...");
    txtDescricaoRegiao = texto("txtDescricaoRegiao", "DESCRICAO_REGIAO");
    linha(tsDadosPessoais, rotulo("Região"),
          {dbeRegiaoVenda, sbPesquisaRegiao, txtDescricaoRegiao});
    lblSituacao =
        new plat::Label(QStringLiteral("lblSituacao"), QStringLiteral("Situação"), nullptr);
    DBESITUACAO = edit("DBESITUACAO", "CODIGO_SITUACAO");
    sbPesquisaSituacao = botao("sbPesquisaSituacao", "...");
    txtDescricaoSituacao = texto("txtDescricaoSituacao", "DESCRICAO_SITUACAO");
    linha(tsDadosPessoais, lblSituacao, {DBESITUACAO, sbPesquisaSituacao, txtDescricaoSituacao});
    dbeSuframa = edit("dbeSuframa", "SUFRAMA");
    // Created directly because edit makes only DBEdit controls; it is still bound to the same
    // client row.
    dbeValidadeSuframa = new plat::DBDateEdit(QStringLiteral("dbeValidadeSuframa"), nullptr);
    dbeValidadeSuframa->setDataField(&dsCliente, QStringLiteral("DATA_VALIDADE_SUFRAMA"));
    linha(tsDadosPessoais, rotulo("Suframa"), {dbeSuframa, rotulo("Validade"), dbeValidadeSuframa});
    dbeSetor = edit("dbeSetor", "CODIGO_SETOR_ENTREGA");
    b_Setor = botao("b_Setor", "...");
    txtDescricaoSetor = texto("txtDescricaoSetor", "DESCRICAO_SETOR_ENTREGA");
    dbeSequenciaEntrega = edit("dbeSequenciaEntrega", "SEQUENCIA_ENTREGA");
    linha(tsDadosPessoais, rotulo("Setor de Entrega"),
          {dbeSetor, b_Setor, txtDescricaoSetor, rotulo("Sequência"), dbeSequenciaEntrega});
    edtRota = edit("edtRota", "ID_CIDADE_REGIAO");
    btnRota = botao("btnRota", "...");
    txtDescricaoRota = texto("txtDescricaoRota", "DESCRICAO_CIDADE_REGIAO");
    cbOrgaoPublico = marca("cbOrgaoPublico", "Órgão Público", "ORGAO_PUBLICO");
    linha(tsDadosPessoais, rotulo("Rota"), {edtRota, btnRota, txtDescricaoRota, cbOrgaoPublico});
    dbeContato = edit("dbeContato", "CONTATO");
    dbeCargoContato = edit("dbeCargoContato", "CARGO_CONTATO");
    linha(tsDadosPessoais, rotulo("Contato"), {dbeContato, rotulo("Cargo"), dbeCargoContato});
    dbeTipoCadastro = edit("dbeTipoCadastro", "CODIGO_TIPO_CADASTRO");
    b_tipo_cadastro = botao("b_tipo_cadastro", "...");
    txtDescricaoTipoCadastro = texto("txtDescricaoTipoCadastro", "DESCRICAO_TIPO_CADASTRO");
    linha(tsDadosPessoais, rotulo("Tipo Cadastro"),
          {dbeTipoCadastro, b_tipo_cadastro, txtDescricaoTipoCadastro});
    lblInscricaoMunicipal = new plat::Label(QStringLiteral("lblInscricaoMunicipal"),
                                            QStringLiteral("Inscrição Municipal"), nullptr);
    dbeInscricaoMunicipal = edit("dbeInscricaoMunicipal", "INSCRICAO_MUNICIPAL");
    dbeCodigoEan = edit("dbeCodigoEan", "CODIGO_EAN");
    linha(tsDadosPessoais, lblInscricaoMunicipal,
          {dbeInscricaoMunicipal, rotulo("Código EAN"), dbeCodigoEan});
    // This group is built with the panel as parent and a layout of its own, so linha takes the
    // whole panel as one control. Hiding or disabling the panel then affects the limit, the status
    // text and the request button together.
    panLimiteCredito = new plat::Panel(QStringLiteral("panLimiteCredito"), nullptr);
    {
        auto* h = new QHBoxLayout(panLimiteCredito);
        h->addWidget(
            new plat::Label(QString(), QStringLiteral("Limite de Crédito"), panLimiteCredito));
        DBE_LimiteCliente = new plat::DBEdit(QStringLiteral("DBE_LimiteCliente"), panLimiteCredito);
        DBE_LimiteCliente->setDataField(&dsCliente, QStringLiteral("LIMITE_CREDITO_AJUSTADO"));
        h->addWidget(DBE_LimiteCliente);
        DBT_InfoSituacao = new plat::DBText(QStringLiteral("DBT_InfoSituacao"), panLimiteCredito);
        DBT_InfoSituacao->setDataField(&dsCliente, QStringLiteral("INFO_SITUACAO"));
        h->addWidget(DBT_InfoSituacao);
        B_SolicitarCredito =
            new plat::Button(QStringLiteral("B_SolicitarCredito"),
                             QStringLiteral("Solicitar Crédito"), panLimiteCredito);
        h->addWidget(B_SolicitarCredito);
    }
    linha(tsDadosPessoais, nullptr, {panLimiteCredito});
    panAbaixoCredito = new plat::Panel(QStringLiteral("panAbaixoCredito"), nullptr);
    btnAnexarArquivo = new plat::Button(QStringLiteral("btnAnexarArquivo"),
                                        QStringLiteral("&Anexar Arquivo"), nullptr);
    // The panel is passed in the caption's place, since linha accepts any widget there; it stands
    // to the left of the attachment button.
    linha(tsDadosPessoais, panAbaixoCredito, {btnAnexarArquivo});

    // Endereços.
    auto* principal = edit("dbeEndereco", "ENDERECO");
    linha(tsEnderecoCobranca, rotulo("Principal - Endereço"),
          {principal, edit("dbeNumero", "NUMERO"), edit("dbeBairro", "BAIRRO"),
           edit("dbeCidade", "CIDADE"), edit("dbeUF", "UF"), edit("dbeCEPPrincipal", "CEP")});
    // These edits were created inline and most have no pointer left, so they are found by object
    // name. The search works only after linha has placed them under this screen, so it must follow
    // the call above. All six become read-only, and the postal code is also disabled: "dbeUF" can
    // still take the focus, "dbeCEPPrincipal" cannot.
    for (const char* n :
         {"dbeEndereco", "dbeNumero", "dbeBairro", "dbeCidade", "dbeUF", "dbeCEPPrincipal"}) {
        if (auto* e = findChild<plat::DBEdit*>(QString::fromLatin1(n))) {
            e->setReadOnly(true);
            if (QLatin1String(n) == QLatin1String("dbeCEPPrincipal"))
                e->setEnabled(false);
        }
    }
    dbeLatitude = edit("dbeLatitude", "LATITUDE");
    dbeLongitude = edit("dbeLongitude", "LONGITUDE");
    btnMapsPrincipal = botao("btnMapsPrincipal", "Mapa");
    linha(tsEnderecoCobranca, rotulo("Ponto de Referência"),
          {edit("dbePontoReferencia", "PONTO_REFERENCIA"), rotulo("Latitude"), dbeLatitude,
           rotulo("Longitude"), dbeLongitude, btnMapsPrincipal});
    dbeCEP = edit("dbeCEP", "CEP_COBRANCA");
    btnPesquisaCEPCobranca = botao("btnPesquisaCEPCobranca", "...");
    // Starts disabled, and because its F3 shortcut respects that state, F3 in dbeCEP does nothing
    // until the button is enabled.
    btnPesquisaCEPCobranca->setEnabled(false);
    sbPesquisaCEP = botao("sbPesquisaCEP", "Local");
    dbeEnderecoCobranca = edit("dbeEnderecoCobranca", "ENDERECO_COBRANCA");
    dbeNumeroCobranca = edit("dbeNumeroCobranca", "NUMERO_COBRANCA");
    dbeBairroCobranca = edit("dbeBairroCobranca", "BAIRRO_COBRANCA");
    linha(tsEnderecoCobranca, rotulo("Cobrança - CEP"),
          {dbeCEP, btnPesquisaCEPCobranca, sbPesquisaCEP, dbeEnderecoCobranca, dbeNumeroCobranca,
           dbeBairroCobranca});
    dbeCidadeCobranca = edit("dbeCidadeCobranca", "CIDADE_COBRANCA");
    dbeUFCobranca = edit("dbeUFCobranca", "UF_COBRANCA");
    // Disabling keeps the focus out, and read-only still blocks typing if the edits are enabled
    // later.
    for (plat::DBEdit* e : {dbeCidadeCobranca, dbeUFCobranca}) {
        e->setEnabled(false);
        e->setReadOnly(true);
    }
    linha(
        tsEnderecoCobranca, rotulo("Cidade"),
        {dbeCidadeCobranca, dbeUFCobranca, edit("dbeCaixaPostalCobranca", "CAIXA_POSTAL_COBRANCA"),
         edit("dbeFoneCobranca", "FONE_COBRANCA"), edit("dbeFaxCobranca", "FAX_COBRANCA"),
         edit("dbeEmailCobranca", "E_MAIL_COBRANCA"), edit("dbeCNPJCobranca", "CNPJ_COBRANCA")});
    dbeLatitudeCobranca = edit("dbeLatitudeCobranca", "LATITUDE_COBRANCA");
    dbeLongitudeCobranca = edit("dbeLongitudeCobranca", "LONGITUDE_COBRANCA");
    btnMapsCobranca = botao("btnMapsCobranca", "Mapa");
    linha(tsEnderecoCobranca, rotulo("Latitude"),
          {dbeLatitudeCobranca, rotulo("Longitude"), dbeLongitudeCobranca, btnMapsCobranca,
           texto("txtPontoReferenciaCobranca", "PONTO_REFERENCIA_COBRANCA")});
    linha(tsEnderecoCobranca, rotulo("Horário de Entrega"),
          {edit("dbeHorarioEntrega", "HORARIO_ENTREGA")});

    // Preferências.
    cbIncluirTaxaAdicional =
        marca("cbIncluirTaxaAdicional", "Incluir Taxa Adicional para Vendas Abaixo do Valor Mínimo",
              "INCLUIR_TAXA_ADICIONAL");
    cbIncluirTelemarketing =
        marca("cbIncluirTelemarketing", "Incluir no Telemarketing", "INCLUIR_TELEMARKETING");
    cbConsumidorFinal = marca("cbConsumidorFinal", "Consumidor Final", "CONSUMIDOR_FINAL");
    linha(tsPreferencias, nullptr,
          {cbIncluirTaxaAdicional, cbIncluirTelemarketing, cbConsumidorFinal,
           marca("cbPermiteDescontoEspecial", "Permite Desconto Especial",
                 "PERMITIR_DESCONTO_ESPECIAL")});
    cbEnviarArquivoExpedicao =
        marca("cbEnviarArquivoExpedicao", "Enviar Arquivo da Expedição por e-mail no Faturamento",
              "ENVIAR_ARQUIVO_EXPEDICAO_EMAIL");
    dbeHorarioRecebimento = edit("dbeHorarioRecebimento", "HORARIO_RECEBIMENTO");
    linha(tsPreferencias, nullptr,
          {cbEnviarArquivoExpedicao, rotulo("Horário Recebimento"), dbeHorarioRecebimento});
    cbUtilizaDiasFixos =
        marca("cbUtilizaDiasFixos", "Dias Fixos de Vencimento", "UTILIZA_DIAS_FIXOS_VENCIMENTO");
    linha(tsDiasFixos, nullptr,
          {cbUtilizaDiasFixos, edit("dbeTipoDias", "TIPO_DIAS_PERMITIDOS"),
           edit("dbeDiasVencimento", "DIAS_VENCIMENTO_PERMITIDOS"),
           edit("dbeDiasSemana", "DIAS_SEMANA_PERMITIDOS")});
    cbCobrarFrete = marca("cbCobrarFrete", "Cobrar Frete na Venda", "COBRAR_FRETE_VENDA");
    // Two sources are involved: the chosen CODIGO goes to CODIGO_MODALIDADE_FRETE in the client
    // row, while the list and the DESCRICAO shown come from dsModalidadeFrete.
    dblcModalidadeFrete = new plat::DBLookupCombo(QStringLiteral("dblcModalidadeFrete"), nullptr);
    dblcModalidadeFrete->setDataField(&dsCliente, QStringLiteral("CODIGO_MODALIDADE_FRETE"));
    dblcModalidadeFrete->setListSource(&dsModalidadeFrete, QStringLiteral("CODIGO"),
                                       QStringLiteral("DESCRICAO"));
    linha(tsFrete, nullptr, {cbCobrarFrete, rotulo("Modalidade"), dblcModalidadeFrete});
    // Added after the check box rows so that it lies beneath them, with stretch 1 to take the
    // remaining height.
    static_cast<QVBoxLayout*>(tsPreferencias->layout())->addWidget(pgPreferencias, 1);
    // These two pages hold only rows, so a stretch pushes the rows to the top. The other inner
    // pages need none, because montaSatelites gives each of them a grid that fills the space.
    for (plat::TabSheet* t : {tsDiasFixos, tsFrete})
        static_cast<QVBoxLayout*>(t->layout())->addStretch();

    // Suframa, ECF, Contabilidade, Informações Comerciais, Observações.
    cbBeneficioPisCofins =
        marca("cbBeneficioPisCofins", "Benefício PIS / COFINS ", "BENEFICIO_PIS_COFINS");
    cbObsPisCofins =
        marca("cbObsPisCofins", "Exibir observações corpo nota", "OBS_PIS_COFINS_BENEFICIO");
    dbeAliquotaPis = edit("dbeAliquotaPis", "ALIQUOTA_PIS");
    dbeAliquotaCofins = edit("dbeAliquotaCofins", "ALIQUOTA_COFINS");
    linha(tsSuframa, nullptr,
          {cbBeneficioPisCofins, cbObsPisCofins, rotulo("PIS"), dbeAliquotaPis, rotulo("COFINS"),
           dbeAliquotaCofins});
    // One handler serves both boxes and is not told which was clicked, so it has to work from
    // their current states. It is attached here, apart from the other handlers.
    for (plat::DBCheckBox* c : {cbBeneficioPisCofins, cbObsPisCofins})
        c->onClick = [this](QWidget&) { BeneficioPisCofinsClick(); };
    dbeDescontoVendaECF = edit("dbeDescontoVendaECF", "DESCONTO_VENDA_ECF");
    cbExportarModuloPDV =
        marca("cbExportarModuloPDV", "Exportar para o Módulo PDV", "EXPORTAR_MODULO_PDV");
    linha(tsECF, rotulo("Desconto Venda ECF"), {dbeDescontoVendaECF, cbExportarModuloPDV});
    dbeConta = edit("dbeConta", "CONTA");
    linha(tsContabilidade, rotulo("Conta Contábil"),
          {dbeConta, texto("txtDescricaoConta", "DESCRICAO_CONTA")});
    dbeFormaAnaliseCredito = edit("dbeFormaAnaliseCredito", "FORMA_ANALISE_CREDITO");
    btnFormaAnaliseCredito = botao("btnFormaAnaliseCredito", "...");
    linha(tsInformacoesComerciais, rotulo("Tipo Cliente"),
          {edit("dbeTipoCliente", "CODIGO_TIPO_CLIENTE"),
           texto("txtDescricaoTipoCliente", "DESCRICAO_TIPO_CLIENTE"),
           rotulo("Forma Análise Crédito"), dbeFormaAnaliseCredito, btnFormaAnaliseCredito,
           texto("txtFormaAnaliseCredito", "DESC_FORMA_ANALISE_CREDITO")});
    {
        // The memo is parented to the tab and added without a row, so it can fill the whole tab;
        // linha would put it beside a stretch.
        auto* obs = new plat::DBMemo(QStringLiteral("memObservacao"), tsObservacoes);
        obs->setDataField(&dsCliente, QStringLiteral("OBSERVACAO"));
        static_cast<QVBoxLayout*>(tsObservacoes->layout())->addWidget(obs);
    }

    // Rede.
    {
        // The head office comes from dsMatriz and the branches from dsFilial. The texto lambda
        // always binds to dsCliente, so these texts are created by hand.
        auto* nome = new plat::DBText(QStringLiteral("txtNomeMatriz"), nullptr);
        nome->setDataField(&dsMatriz, QStringLiteral("NOME"));
        auto* cnpj = new plat::DBText(QStringLiteral("txtCNPJMatriz"), nullptr);
        cnpj->setDataField(&dsMatriz, QStringLiteral("CGC_MATRIZ"));
        linha(tsRede, rotulo("Matriz"), {nome, cnpj});
        dbgRede = new plat::DBGrid(QStringLiteral("dbgRede"), tsRede);
        dbgRede->setColumns(
            {plat::GridColumn(QStringLiteral("CPF_CNPJ"), QStringLiteral("CNPJ"), 130),
             plat::GridColumn(QStringLiteral("NOME"), QStringLiteral("Nome"), 250),
             plat::GridColumn(QStringLiteral("FANTASIA"), QStringLiteral("Fantasia"), 200)});
        dbgRede->setDataSource(&dsFilial);
        // The branches are only listed here; the grid accepts no typing.
        dbgRede->setReadOnly(true);
        static_cast<QVBoxLayout*>(tsRede->layout())->addWidget(dbgRede, 1);
    }

    // Handlers.
    B_Novo->setVisible(false);
    // The inherited button is hidden and also given zero width, so it takes no room even if it is
    // made visible again.
    B_Novo->setFixedWidth(0);
    // Only sets the modal result to mrCancel; nothing is saved on this path.
    B_Sair->onClick = [this](QWidget&) { setModalResult(plat::mrCancel); };
    B_SolicitarCredito->onClick = [this](QWidget&) { B_SolicitarCreditoClick(); };
    btnAnexarArquivo->onClick = [this](QWidget&) { btnAnexarArquivoClick(); };
    sbPesquisaRegiao->onClick = [this](QWidget&) { sbPesquisaRegiaoClick(); };
    sbPesquisaSituacao->onClick = [this](QWidget&) { sbPesquisaSituacaoClick(); };
    b_Setor->onClick = [this](QWidget&) { b_SetorClick(); };
    b_tipo_cadastro->onClick = [this](QWidget&) { b_tipo_cadastroClick(); };
    btnRota->onClick = [this](QWidget&) { btnRotaClick(); };
    // Exit handlers are attached after every control has been created, so they can use the buttons
    // and texts of their group without a null check.
    dbeRegiaoVenda->onExit = [this](QWidget&) { dbeRegiaoVendaExit(); };
    DBESITUACAO->onExit = [this](QWidget&) { DBESITUACAOExit(); };
    dbeSetor->onExit = [this](QWidget&) { dbeSetorExit(); };
    dbeTipoCadastro->onExit = [this](QWidget&) { dbeTipoCadastroExit(); };
    edtRota->onExit = [this](QWidget&) { edtRotaExit(); };
    // Here the exit step has a verdict: a false from dbeCEPExit leads to frame::aborta(), while
    // the exits above simply call their methods.
    dbeCEP->onExit = [this](QWidget&) {
        if (!dbeCEPExit())
            frame::aborta();
    };
    btnPesquisaCEPCobranca->onClick = [this](QWidget&) { btnPesquisaCEPCobrancaClick(); };
    sbPesquisaCEP->onClick = [this](QWidget&) { sbPesquisaCEPClick(); };
    // One handler serves both addresses and receives the field names, latitude first. Both buttons
    // must keep that order, or the coordinates would be swapped.
    btnMapsPrincipal->onClick = [this](QWidget&) { btnMapsClick("LATITUDE", "LONGITUDE"); };
    btnMapsCobranca->onClick = [this](QWidget&) {
        btnMapsClick("LATITUDE_COBRANCA", "LONGITUDE_COBRANCA");
    };
    // The filter gets the text already in the edit along with the new key, so it can judge a key
    // by what is there. The key is a reference, and assigning the result replaces what is typed.
    // The edit's pointer is captured by value because the loop variable is gone by the time a key
    // is pressed.
    for (plat::DBEdit* e : {dbeLatitude, dbeLongitude, dbeLatitudeCobranca, dbeLongitudeCobranca}) {
        e->onKeyPress = [e](QWidget&, QChar& key) { key = FiltraTeclaCoordenada(e->text(), key); };
    }
    // F3 clicks the edit's search button (when it is enabled, for some).
    const auto f3 = [](plat::DBEdit* e, plat::SpeedButton* b, bool soHabilitado) {
        // The button and the flag are captured by value, since the handler outlives this call.
        // With the flag true and the button disabled, F3 does nothing; with it false, click is
        // called whatever the button's state.
        e->onKeyDown = [b, soHabilitado](QWidget&, int& key, Qt::KeyboardModifiers) {
            if (key == Qt::Key_F3 && (!soHabilitado || b->isEnabled()))
                b->click();
        };
    };
    f3(dbeRegiaoVenda, sbPesquisaRegiao, true);
    f3(DBESITUACAO, sbPesquisaSituacao, true);
    f3(dbeSetor, b_Setor, true);
    // The register type and route buttons are the two whose enabled state is not consulted on F3.
    f3(dbeTipoCadastro, b_tipo_cadastro, false);
    f3(edtRota, btnRota, false);
    f3(dbeCEP, btnPesquisaCEPCobranca, true);
}

// The satellite lists: a read-only grid over its query with the buttons
// whose editors come with their own screens.
void TF_Entidade2_Cliente::montaSatelites() {
    // One entry describes one grid: its tab, object name, query, buttons and columns. Button order
    // carries meaning: with exactly three buttons, the second one answers a double click on the
    // grid. Columns pair a field name of the query with its heading.
    struct Def {
        plat::TabSheet* aba;
        const char* grade;
        plat::Query* query;
        // Each button with its caption.
        std::vector<std::pair<const char*, const char*>> botoes;
        std::vector<std::pair<const char*, const char*>> colunas;
    };
    // Entries for the same tab are stacked in the order given, so on TbSCredito the limits come
    // above the documents. On a tab that already has rows from montaTela, such as tsDadosPessoais,
    // the grid goes below them. An empty button list, as for DBGrid_Bloqueio, makes a grid for
    // viewing only. The query pointers refer to members of this screen, so the table itself may go
    // once the loop has ended.
    const std::vector<Def> defs = {
        {TbSCredito,
         "cxGridLimite",
         &Q_Limite,
         {{"B_AdicionaLimite", "Adiciona"},
          {"B_ModificaLimite", "Modifica"},
          {"B_ExcluiLimite", "Exclui"}},
         {{"DATA", "Data Solicitação"},
          {"USUARIO", "Usuário"},
          {"DESCRICAO", "St Solicitada"},
          {"VALOR_SOLICITADO", "Vlr Solicitado"},
          {"VALOR_APROVADO", "Vlr Aprovado"},
          {"DATA_SITUACAO", "Data Situação"},
          {"DESC_SITUACAO", "Situação"},
          {"MOTIVO", "Motivo"},
          {"OBSERVACAO", "Observação"}}},
        {TbSCredito,
         "cxGridDocumentacao",
         &Q_Documentacao,
         {{"B_AdicionaDocumento", "Adiciona"},
          {"B_RegistrarDocumento", "Registrar"},
          {"B_ExcluiDocumento", "Exclui"}},
         {{"ID_TIPO_CADASTRO_DOCUMENTO", "Código"},
          {"DESCRICAO", "Documento"},
          {"DATA_VENCIMENTO", "Vencimento"},
          {"DATA_ENTREGA", "Data Entrega"},
          {"USUARIO", "Usuário"}}},
        {tsEspecieCobranca,
         "DBGrid7",
         &Q_Especie_Cobranca,
         {{"SpeedButton11", "Adiciona"},
          {"SpeedButton12", "Modifica"},
          {"SpeedButton13", "Exclui"}},
         {{"ID_ESPECIE_COBRANCA", "Espécie Cobrança"}}},
        {tsInstrucaoCobranca,
         "DBGrid6",
         &Q_Instrucao_Cliente,
         {{"SpeedButton7", "&Adiciona"},
          {"SpeedButton9", "&Modifica"},
          {"SpeedButton10", "&Exclui"}},
         {{"CODIGO_INSTRUCAO_COBRANCA", "Instrução"}, {"COMPLEMENTO", "Complemento"}}},
        {tsLinhaProduto,
         "DBGrid_Linha",
         &Q_Cliente_Linha,
         {{"B_Adiciona_linha", "Adiciona"},
          {"b_modifica_linha", "Modifica"},
          {"B_Exclui_Linha", "Exclui"}},
         {{"CODIGO_LINHA", "Linha"},
          {"DESCRICAO", "Descrição"},
          {"LIMITE_DATA_PRODUCAO", "Dias Máximo Produção Aceito"},
          {"SIF_BLOQUEADO", "SIFs não permitidos"}}},
        {tsModeloEtiqueta,
         "DBGrid_Etiqueta",
         &Q_Modelo_Etiqueta,
         {{"B_AdicionaEtiqueta", "Adiciona"}, {"B_ExcluiEtiqueta", "Exclui"}},
         {{"ID_LAYOUT_EXP", "Modelo"}, {"DESCRICAO", "Etiqueta"}}},
        {tsCategoriaPedido,
         "DBGrid14",
         &Q_Categoria_Pedido_Cliente,
         {{"B_AdicionaCategoria", "Adiciona"}, {"B_ExcluiCategoria", "Exclui"}},
         {{"SEQUENCIAL_CATEGORIA_PEDIDO", "Categoria"}}},
        {tsTabelaPreco,
         "cxGridTabelaPrecoDBTableView1",
         &Q_TabelaPreco,
         {{"btnAdicionaTabelaPreco", "Adiciona"}, {"btnExcluiTabelaPreco", "Exclui"}},
         {{"NUMERO_TABELA", "Número"}, {"DESCRICAO", "Descrição"}, {"PADRAO", "Padrão"}}},
        {tsCNAE,
         "CXG_CNAEDBTV",
         &Q_CNAECliente,
         {{"B_AddCNAE", "Adiciona"}, {"B_ExcluiCNAE", "Exclui"}},
         {{"CODIGO_CNAE", "Código"}, {"DESCRICAO", "Descrição"}, {"DESCRICAO_REVENDA", "Revenda"}}},
        {tsCND,
         "cxGridDBTableView2",
         &qryCND,
         {{"btnIncluirCND", "Inclui"}, {"btnAlterarCND", "Altera"}, {"btnExcluiCND", "Exclui"}},
         {{"NUMERO", "Número"}, {"PROTOCOLO", "Protocolo"}, {"DATA_VALIDADE", "Validade"}}},
        {tsContabilidade,
         "DBGrid15",
         &Q_ParametroConta,
         {{"SpeedButton21", "Adiciona"}, {"SpeedButton22", "Excluir"}},
         {{"CODIGO_EMPRESA", "Empresa"}, {"CODIGO_CONTA_CONTABIL", "Conta"}}},
        {tsContabilidade,
         "DBGrid18",
         &Q_CategoriaSaida,
         {{"SpeedButton23", "Adiciona"},
          {"SpeedButton19", "Modifica"},
          {"Sb_ExcluiContaCategoria", "Excluir"}},
         {{"RAZAO_SOCIAL_EMPRESA", "Empresa"},
          {"SEQUENCIAL_CATEGORIA_PEDIDO", "Categoria Pedido"},
          {"DESC_CATEGORIA", "Descrição"},
          {"NUMERO_CONTA", "Conta Contábil"},
          {"DESC_CONTA_CONTABIL", "Descrição"},
          {"CODIGO_HISTORICO", "Histórico"}}},
        {tsFamiliaGrupo,
         "dbgGrupoCliente",
         &qryGrupoCliente,
         {{"sbInsFamiliaGrupo", "Adiciona"},
          {"sbEditFamiliaGrupo", "Modifica"},
          {"sbDelFamiliaGrupo", "Exclui"}},
         {{"CODIGO_FAMILIA", "Família"},
          {"DESCRICAO_FAMILIA", "Descrição"},
          {"CODIGO_GRUPO", "Grupo"},
          {"DESCRICAO_GRUPO", "Descrição"}}},
        {tsAgentes,
         "DBGrid1",
         &Q_ClienteRepresentante,
         {{"SpeedButton1", "Adiciona"}, {"SpeedButton8", "Modifica"}, {"SpeedButton3", "Exclui"}},
         {{"CODIGO_REPRESENTANTE", "Agente"}, {"NOME", "Nome"}}},
        {tsBloqueios,
         "DBGrid_Bloqueio",
         &Q_Bloqueio,
         {},
         {{"DATA", "Data"}, {"MOTIVO", "Motivo"}, {"TIPO", "Tipo"}, {"USUARIO", "Usuário"}}},
        {tsOcorrencias,
         "DBGrid8",
         &Q_Ocorrencia,
         {{"SpeedButton14", "Adiciona"},
          {"SpeedButton15", "Modifica"},
          {"SpeedButton16", "Exclui"}},
         {{"DATA", "Data"},
          {"HISTORICO", "Histórico"},
          {"NOME_ARQUIVO", "Arquivo"},
          {"USUARIO", "Usuário"}}},
        {tsDependentes,
         "DBGrid9",
         &Q_Dependentes,
         {{"b_adiciona_dependente", "Adiciona"},
          {"b_modifica_dependente", "Modifica"},
          {"b_exclui_dependente", "Exclui"}},
         {{"NOME", "Nome"},
          {"DATA_NASCIMENTO", "Data Nascimento"},
          {"SEXO_DEPENDENTE", "Sexo"},
          {"PARENTESCO", "Grau Parentesco"},
          {"CPF", "CPF"},
          {"RG", "RG"}}},
        {tsDadosPessoais,
         "DBGrid10",
         &Q_Entidade2_Proprietario,
         {{"B_ADICIONA2", "Adiciona"}, {"B_MODIFICA2", "Modifica"}, {"B_EXCLUI2", "Exclui"}},
         {{"NOME", "Nome"}, {"CPF_CNPJ", "CPF/CNPJ"}, {"PERCENTUAL", "Percentual"}}},
        {tsInformacoes,
         "DBGrid11",
         &Q_Entidade2_Fornecedor,
         {},
         {{"CODIGO_FORNECEDOR", "Fornec."}, {"RAZAO_SOCIAL", "Razão Social"}}},
        {tsInformacoes,
         "DBGrid12",
         &Q_Entidade2_Informacao,
         {{"B_Adiciona_Info_Especificas", "Adiciona"},
          {"B_modifica_Info_Especificas", "Modifica"},
          {"B_Exclui_Info_Especificas", "Exclui"}},
         {{"DESCRICAO", "Informação"}, {"VALOR", "Valor"}, {"DESCRICAO_VALOR", "Descrição"}}},
        {tsPropriedades,
         "DBGrid_Propriedade",
         &Q_Propriedade,
         {{"B_AdicionaPropriedade", "Adiciona"},
          {"B_ModificaPropriedade", "Modifica"},
          {"B_ExcluiPropriedade", "Exclui"}},
         {{"Propriedade Rural", "Código"},
          {"Nome", "Nome"},
          {"Cidade", "Cidade"},
          {"UF", "UF"},
          {"Endereço", "Endereço"},
          {"CEP", "CEP"}}},
        {tsContatos,
         "DBGrid16",
         &qryContatoCliente,
         {{"SpeedButton27", "Adiciona"},
          {"SpeedButton28", "Modifica"},
          {"SpeedButton29", "Exclui"}},
         {{"NOME", "Contato"},
          {"DATA_ANIVERSARIO", "Data Aniversário"},
          {"TELEFONE", "Telefone"},
          {"E_MAIL", "E-Mail"}}},
        {tsSecoes,
         "DBGrid17",
         &Q_Secao,
         {{"b_add_secao", "Adiciona"}, {"b_del_secao", "Exclui"}},
         {{"ID_SECAO_COMERCIAL", "Seção"},
          {"DESCRICAO_SECAO", "Descrição"},
          {"NUMERO_TABELA", "Tabela Preço"},
          {"DESCRICAO_TABELA", "Descrição"}}},
    };
    for (const Def& d : defs) {
        // Each grid gets a data source of its own, which has no other owner in this method.
        auto* fonte = new plat::DataSource(d.query);
        auto* grade = new plat::DBGrid(QString::fromLatin1(d.grade), d.aba);
        // Ties the source's life to its grid. Qt emits destroyed from the QObject destructor,
        // after DBGrid's own destructor has run, so the source is still there for as long as the
        // grid may use it.
        connect(grade, &QObject::destroyed, [fonte] { delete fonte; });
        std::vector<plat::GridColumn> colunas;
        // Field names are read as UTF-8 too, because the rural property query has a column named
        // "Endereço"; as Latin-1 the name would not match. Each column starts 110 wide.
        for (const auto& [campo, titulo] : d.colunas)
            colunas.emplace_back(QString::fromUtf8(campo), QString::fromUtf8(titulo), 110);
        grade->setColumns(colunas);
        grade->setDataSource(fonte);
        grade->setReadOnly(true);
        auto* barra = new QWidget(d.aba);
        auto* h = new QHBoxLayout(barra);
        h->setContentsMargins(0, 0, 0, 0);
        // The buttons are added in table order, so an index into botoes means the same here as in
        // the table.
        Satelite s{grade, d.query, {}};
        for (const auto& [nome, legenda] : d.botoes) {
            // Captions are read as Latin-1, which works because the ones in the table are plain
            // ASCII. An accented caption would need fromUtf8, as the headings have.
            auto* b = new plat::SpeedButton(QString::fromLatin1(nome), QString::fromLatin1(legenda),
                                            barra);
            h->addWidget(b);
            s.botoes.push_back(b);
        }
        h->addStretch();
        // A double click changes the row through the modify button, when enabled.
        if (s.botoes.size() == 3) {
            // The choice goes by position, not by caption: in DBGrid7 the second of three is
            // "Modifica", but in cxGridDocumentacao it is "Registrar", so a double click there
            // registers the document. Grids with two buttons or none ignore the double click. The
            // enabled state is read at the time of the click, so later changes to it count.
            plat::SpeedButton* modifica = s.botoes[1];
            grade->onDblClick = [modifica](QWidget&) {
                if (modifica->isEnabled())
                    modifica->click();
            };
        }
        auto* v = static_cast<QVBoxLayout*>(d.aba->layout());
        // The button bar goes above its grid even when it is empty. Grids on the same tab all have
        // stretch 1, so two of them share the height left by the bars and rows.
        v->addWidget(barra);
        v->addWidget(grade, 1);
        // Stored once the buttons are filled in, because the list receives a copy. The copy holds
        // plain pointers; the widgets still belong to their tab.
        satelites.push_back(s);
    }
    // Made after the loop so that it lands below the occurrences grid. It is not part of
    // satelites, so code that walks that list to enable or disable buttons does not reach it.
    btnArquivo = new plat::SpeedButton(QStringLiteral("btnArquivo"), QStringLiteral("&Abrir Anexo"),
                                       tsOcorrencias);
    static_cast<QVBoxLayout*>(tsOcorrencias->layout())->addWidget(btnArquivo);
    btnArquivo->onClick = [this](QWidget&) { btnArquivoClick(); };
}

}  // namespace registry
