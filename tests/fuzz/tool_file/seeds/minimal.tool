[Tool]
NAME=Pen
UseSP=0
DEFAULT_ZP1=  1.000 mm 
