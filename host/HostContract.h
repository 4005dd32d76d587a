/* What the ERP host and the collections module (libcobranca.so) share: the
 * signatures of the module's five exports and the custody screen the host
 * lends to the two custody entry points. Plain C, so any host can use it. */
#ifndef COBRANCA_HOST_CONTRACT_H
#define COBRANCA_HOST_CONTRACT_H

#include <stdbool.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef struct pg_conn PGconn;

/* A date and time as the host's screen holds it (all zero: none). */
typedef struct CobrancaDateTime {
    int32_t year;
    int32_t month;
    int32_t day;
    int32_t hour;
    int32_t minute;
    int32_t second;
} CobrancaDateTime;

/* One row of the custody screen's items dataset: a cheque of the batch being
 * sent, in the order of the file. Texts are UTF-8; a NULL text is an empty
 * column. Amounts are in cents. The last four members are the same on every
 * row: the host's query computes them for the whole batch. */
typedef struct CobrancaCustodyItem {
    const char* codigo_empresa_custodia; /* custody company code of the bank account */
    const char* codigo_agencia;
    const char* numero_conta;
    const char* digito;                  /* account check digit */
    const char* codigo_filial_custodia;  /* custody branch code */
    const char* codigo_barra;            /* the cheque's CMC7 line, 30 characters */
    int64_t valor_cheque;                /* cents */
    CobrancaDateTime data;               /* issue (deposit) date */
    CobrancaDateTime vencimento;         /* due date */
    const char* codigo_cliente_emitente; /* NULL when the issuer is no registered client */
    const char* cgc;                     /* the issuer's CPF or CNPJ, digits */
    const char* tipo_pessoa;             /* "J" for a company */
    int64_t id_custodia_cheque;
    int64_t id_custodia_cheque_item;
    int64_t sequencial_linha; /* the record's line in the file: row number + 1 */
    int64_t total_linhas;     /* number of items + 2 */
    int64_t qtde_registros;   /* number of items */
    int64_t valor_total;      /* cents: sum of the items' amounts */
} CobrancaCustodyItem;

/* The custody screen ("Enviar Arquivo Cheques em Custódia") positioned on the
 * batch being sent: what the remittance entry point reads. */
typedef struct CobrancaCustodyBatch {
    CobrancaDateTime data_envio; /* date and time of sending */
    const CobrancaCustodyItem* itens;
    uint32_t item_count;
    const char* nome_arquivo; /* full path of the file to write */
} CobrancaCustodyBatch;

/* The return screen ("Processar Arquivo Retorno Inclusão Cheques em
 * Custódia") positioned on the return being processed: what the return entry
 * point reads. The module writes the return's items in the host's session
 * without committing; the host commits or rolls back. */
typedef struct CobrancaCustodyReturn {
    const char* nome_arquivo; /* full path of the bank's return file */
    int64_t codigo_agencia;
    int64_t numero_conta;
    int64_t id_custodia_cheque_retorno;
} CobrancaCustodyReturn;

/* The host's custody screens, as the custody entry points read them: the
 * remittance reads remessa, the return reads retorno. The host fills version
 * and size; the module refuses a screen it does not know. */
#define COBRANCA_CUSTODY_SCREEN_VERSION 2
typedef struct CobrancaCustodyScreen {
    uint32_t version;
    uint32_t size; /* sizeof(CobrancaCustodyScreen) as the host built it */
    CobrancaCustodyBatch remessa;
    CobrancaCustodyReturn retorno;
} CobrancaCustodyScreen;

/* Lends the host's open session; the first and third arguments are unused. */
typedef void (*CobrancaDBSync)(void* unused1, PGconn* session, void* unused3);
/* Opens the collection follow-up console; the first argument is unused. */
typedef void (*CobrancaConsole)(void* unused, bool modal);
/* Writes the remittance file, or reads the return file, of the custody screen. */
typedef void (*CobrancaCustody)(CobrancaCustodyScreen* screen);
/* Frees the module's shared objects before the host unloads it. */
typedef void (*CobrancaLibExit)(void);

#define COBRANCA_EXPORT_DBSYNC "DBSync"
#define COBRANCA_EXPORT_CONSOLE "Ex_F_Consulta_Acompanhamento_Operacional"
#define COBRANCA_EXPORT_CUSTODY_REMITTANCE "ex_remessa_custodia_cheque_bradesco"
#define COBRANCA_EXPORT_CUSTODY_RETURN "ex_retorno_custodia_cheque_bradesco"
#define COBRANCA_EXPORT_LIBEXIT "LibExit"

#ifdef __cplusplus
}
#endif

#endif
