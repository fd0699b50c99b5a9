	RET ; PRINT: nothing to print yet
