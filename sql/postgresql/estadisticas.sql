-- The statistics database CX_ESTADISTICAS: its own settings table, written by the shell.
CREATE TABLE TA_CONFIGURACION (
    CLAVE citext COLLATE texto CONSTRAINT "LARGO_CLAVE" CHECK (length(CLAVE) <= 50) NOT NULL PRIMARY KEY,
    VALOR citext COLLATE texto CONSTRAINT "LARGO_VALOR" CHECK (length(VALOR) <= 255) NULL,
    ValorAux citext COLLATE texto CONSTRAINT "LARGO_ValorAux" CHECK (length(ValorAux) <= 255) NULL,
    Grupo citext COLLATE texto CONSTRAINT "LARGO_Grupo" CHECK (length(Grupo) <= 50) NULL,
    PoliticaNegocio smallint NOT NULL DEFAULT 0
)
GO
SELECT quitar_blancos_finales_en_tablas()
GO
