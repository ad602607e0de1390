/* A library that leaves a mark when anything loads it: the file VELMORA_MARCA_LIBRERIA names. */
#include <stdio.h>
#include <stdlib.h>

__attribute__((constructor)) static void marcar(void) {
    const char* ruta = getenv("VELMORA_MARCA_LIBRERIA");
    if (!ruta) return;
    FILE* archivo = fopen(ruta, "w");
    if (archivo) fclose(archivo);
}
