; profile
[Keys]
Stroke=CtrlşAıBü
Name=Café

[Other]
  key = value 
[broken
=no key
only text
